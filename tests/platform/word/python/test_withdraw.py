# The watcher that closes the document of an attempt given up, with a
# LibreOffice made here.

import subprocess
import sys
import unittest
from unittest import mock

from com.sun.star.util import CloseVetoException

from orvantis_word import office, withdraw


class Frame:
    """An attempt's frame: LibreOffice loading into it for `loading` looks
    (it refuses to close meanwhile), then holding the document; or, with
    `loading` None, empty, no load ever asked for."""

    def __init__(self, loading=None):
        self.looks, self.loading, self.closed = 0, loading, []
        self.model = mock.Mock()
        self.model.close.side_effect = lambda deliver: self.closed.append("document")

    def getController(self):
        self.looks += 1
        if self.loading is None or self.looks <= self.loading:
            return None
        return mock.Mock(getModel=lambda: self.model)

    def close(self, deliver):
        if self.loading is not None and self.looks <= self.loading:
            raise CloseVetoException("Frame in use for loading document", None)
        self.closed.append("frame")


def office_with(frames):
    desktop = mock.Mock()
    desktop.findFrame.side_effect = lambda name, flags: frames.get(name)
    ctx = mock.Mock()
    ctx.ServiceManager.createInstanceWithContext.return_value = desktop
    return ctx


class Withdraw(unittest.TestCase):
    def test_the_attempts_document_is_closed_once_loaded_and_nothing_else(self):
        mine, other = Frame(loading=2), Frame(loading=0)
        with mock.patch.object(office, "answering", return_value=office_with({"orvantis_1_1": mine,
                                                                              "outra": other})):
            self.assertEqual(withdraw.withdraw("pipe", "orvantis_1_1", None, 30), 0)
            self.assertEqual(withdraw.withdraw("pipe", "orvantis_9_9", None, 30), 0)  # never made
        self.assertEqual(mine.closed, ["document"])
        self.assertEqual(other.closed, [])

    def test_a_frame_nothing_loads_into_is_closed_at_once(self):
        # The attempt ended between making its frame and asking for the
        # model: no load will ever fill it, and no time is spent waiting.
        empty = Frame()
        with mock.patch.object(office, "answering", return_value=office_with({"orvantis_1_1": empty})):
            self.assertEqual(withdraw.withdraw("pipe", "orvantis_1_1", None, 30), 0)
        self.assertEqual((empty.looks, empty.closed), (1, ["frame"]))

    def test_it_waits_for_the_attempt_to_end_and_needs_no_libreoffice_that_ended(self):
        attempt = subprocess.Popen([sys.executable, "-c", "import sys; sys.stdin.read()"], stdin=subprocess.PIPE)
        self.assertFalse(withdraw.ended(attempt.pid))
        attempt.stdin.close()
        attempt.wait(timeout=30)
        self.assertTrue(withdraw.ended(attempt.pid))
        with mock.patch.object(office, "answering", return_value=None):
            self.assertEqual(withdraw.withdraw("pipe", "orvantis_1_1", attempt.pid, 30), 0)


if __name__ == "__main__":
    unittest.main()
