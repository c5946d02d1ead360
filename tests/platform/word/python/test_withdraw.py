# The watcher that closes the document of an attempt given up, with a
# LibreOffice made here.

import subprocess
import sys
import unittest
from unittest import mock

from orvantis_word import office, withdraw


class Frame:
    def __init__(self, loads_after):
        self.looks, self.loads_after, self.closed = 0, loads_after, []
        self.model = mock.Mock()
        self.model.close.side_effect = lambda deliver: self.closed.append("document")

    def getController(self):
        self.looks += 1
        if self.looks <= self.loads_after:
            return None  # still loading
        return mock.Mock(getModel=lambda: self.model)

    def close(self, deliver):
        self.closed.append("frame")


def office_with(frames):
    desktop = mock.Mock()
    desktop.findFrame.side_effect = lambda name, flags: frames.get(name)
    ctx = mock.Mock()
    ctx.ServiceManager.createInstanceWithContext.return_value = desktop
    return ctx


class Withdraw(unittest.TestCase):
    def test_the_attempts_document_is_closed_once_loaded_and_nothing_else(self):
        mine, other = Frame(loads_after=2), Frame(loads_after=0)
        with mock.patch.object(office, "answering", return_value=office_with({"orvantis_1_1": mine,
                                                                              "outra": other})):
            self.assertEqual(withdraw.withdraw("pipe", "orvantis_1_1", None, 30), 0)
            self.assertEqual(withdraw.withdraw("pipe", "orvantis_9_9", None, 30), 0)  # never made
        self.assertEqual(mine.closed, ["document"])
        self.assertEqual(other.closed, [])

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
