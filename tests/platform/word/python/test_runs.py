# The run folders of a session swept on their own, without LibreOffice: what
# the open documents use is given by the test.

import os
import unittest

from orvantis_word import runs
from support import FakeDatabaseContext, Holder, make_run, source_of, temporary_folder


class SweepOrder(unittest.TestCase):
    def setUp(self):
        self.runs = os.path.join(temporary_folder(self), "runs")

    def test_a_run_attached_between_the_listing_and_its_lock_is_kept(self):
        # The program still prepares the run when the keeper comes by, and
        # finishes attaching its document while the keeper lists what the
        # open documents use: the listing misses it, and its lock is free
        # again by the time it would be tried.
        attaching = make_run(self.runs, "new001")
        closed = make_run(self.runs, "old001")
        program = Holder(attaching)
        self.addCleanup(program.release)
        listings = []

        def list_used():
            listings.append(sorted(os.listdir(self.runs)))
            program.release()  # the document is attached, the run let go
            return set()

        staying = runs.sweep_runs(self.runs, list_used)
        self.assertEqual(listings, [sorted([os.path.basename(attaching), os.path.basename(closed)])])
        self.assertTrue(os.path.isfile(os.path.join(attaching, "Papeleta.txt")))
        self.assertFalse(os.path.exists(closed))
        self.assertEqual(staying, 1)

    def test_a_run_let_go_before_its_lock_is_in_the_listing_made_after_it(self):
        attached = make_run(self.runs, "new002")
        closed = make_run(self.runs, "old001")
        locked_at_listing = []

        def list_used():
            # Every run's lock is taken before the listing: another program
            # cannot take them now.
            for folder in (attached, closed):
                locked_at_listing.append(self.held_by_another(folder))
            return {source_of(attached)}

        self.assertEqual(runs.sweep_runs(self.runs, list_used), 1)
        self.assertEqual(locked_at_listing, [True, True])
        self.assertTrue(os.path.isdir(attached))
        self.assertFalse(os.path.exists(closed))

    def held_by_another(self, folder):
        import subprocess
        import sys
        code = ("import fcntl, os, sys\n"
                "fd = os.open(sys.argv[1], os.O_RDWR)\n"
                "try:\n    fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)\nexcept OSError:\n    sys.exit(1)\n")
        return subprocess.run([sys.executable, "-c", code, os.path.join(folder, runs.RUN_MARK)]).returncode == 1

    def test_a_document_that_could_not_be_read_keeps_every_run(self):
        folders = [make_run(self.runs, "run00%d" % i) for i in range(3)]
        dbctx = FakeDatabaseContext(source_of(f) for f in folders)
        self.assertEqual(runs.sweep_runs(self.runs, lambda: runs.ALL, dbctx, True), 3)
        self.assertTrue(all(os.path.isdir(f) for f in folders))
        self.assertEqual(dbctx.revoked, [])

    def test_nothing_is_listed_when_no_run_is_free(self):
        held = make_run(self.runs, "held01")
        program = Holder(held)
        self.addCleanup(program.release)
        asked = []
        self.assertEqual(runs.sweep_runs(self.runs, lambda: asked.append(1) or set()), 1)
        self.assertEqual(asked, [])


class SavedDocuments(unittest.TestCase):
    def setUp(self):
        self.home = temporary_folder(self)
        self.runs = os.path.join(self.home, "runs")
        self.letter = os.path.join(self.home, "Carta ao cliente.odt")
        with open(self.letter, "w") as f:
            f.write("saved")

    def test_a_saved_document_keeps_its_run_and_registration_while_the_file_exists(self):
        saved = make_run(self.runs, "saved1")
        unsaved = make_run(self.runs, "unsav1")
        self.assertTrue(runs.record_saved(self.runs, source_of(saved), self.letter))
        dbctx = FakeDatabaseContext([source_of(saved), source_of(unsaved), "Orvantis-documento-gone01", "Outra"])
        # While the session's LibreOffice runs the keeper goes on watching it.
        self.assertEqual(runs.sweep_runs(self.runs, set, dbctx, watching_saved=True), 1)
        self.assertTrue(os.path.isfile(os.path.join(saved, "Papeleta.txt")))
        self.assertFalse(os.path.exists(unsaved))
        self.assertEqual(sorted(dbctx.revoked), ["Orvantis-documento-gone01", source_of(unsaved)])
        # LibreOffice gone, it is left for a start-up to look at.
        self.assertEqual(runs.sweep_runs(self.runs, set), 0)
        self.assertFalse(runs.runs_left(self.runs))
        self.assertTrue(os.path.isdir(saved))
        # The file gone, so is the run, and its registration.
        os.unlink(self.letter)
        self.assertTrue(runs.runs_left(self.runs))
        self.assertEqual(runs.sweep_runs(self.runs, set, dbctx, watching_saved=True), 0)
        self.assertFalse(os.path.exists(saved))
        self.assertIn(source_of(saved), dbctx.revoked)

    def test_each_file_is_noted_once_and_any_of_them_keeps_the_run(self):
        saved = make_run(self.runs, "saved2")
        other = os.path.join(self.home, "outra.odt")
        for path in (other, self.letter, self.letter):
            self.assertTrue(runs.record_saved(self.runs, source_of(saved), path))
        with open(os.path.join(saved, runs.SAVED), encoding="utf-8") as f:
            self.assertEqual(f.read(), other + "\n" + self.letter + "\n")
        self.assertEqual(runs.sweep_runs(self.runs, set), 0)
        self.assertTrue(os.path.isdir(saved))

    def test_only_a_run_of_the_programs_takes_a_note(self):
        run = make_run(self.runs, "saved3")
        users = os.path.join(self.runs, runs.RUN_PREFIX + "user01")
        os.makedirs(users)
        outside = make_run(os.path.join(self.home, "fora"), "fora01")
        os.symlink(outside, os.path.join(self.runs, runs.RUN_PREFIX + "link01"))
        cases = [
            ("Orvantis-documento-user01", self.letter),  # no mark
            ("Orvantis-documento-link01", self.letter),  # a link, never followed
            ("Orvantis-documento-none01", self.letter),  # not there
            ("Outra-fonte", self.letter),  # no run's data source
            (source_of(run), "relativo.odt"),  # no absolute path
            (source_of(run), self.letter + "\nsegunda linha"),  # not one line
        ]
        for source, path in cases:
            with self.subTest(source=source, path=path):
                self.assertFalse(runs.record_saved(self.runs, source, path))
        self.assertFalse(os.path.exists(os.path.join(users, runs.SAVED)))
        self.assertFalse(os.path.exists(os.path.join(outside, runs.SAVED)))
        self.assertFalse(os.path.exists(os.path.join(run, runs.SAVED)))


if __name__ == "__main__":
    unittest.main()
