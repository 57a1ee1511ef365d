"""./play keeps its sandbox running while the game runs, on the same port and the same save, and ends it with the game."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from running import ROOT

# Each start of the stand-in sandbox writes its pid and arguments as one line, says where it listens, and waits.
FAKE_SANDBOX = """#!/usr/bin/env bash
port=0
for ((i = 1; i <= $#; i++)); do [[ ${!i} == --port ]] && { j=$((i + 1)); port=${!j}; }; done
((port)) || port=47001
echo "$$ $*" >>"$FAKES/starts"
echo "listening on 127.0.0.1:$port"
exec sleep 600
"""
FAKE_GAME = """#!/usr/bin/env bash
echo "$$ $*" >"$FAKES/game"
exec sleep 600
"""


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


class PlayTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.folder, True)
        root = self.folder / "tree"
        for name, text in (("scripts/setup", "#!/bin/sh\n"), ("scripts/build", "#!/bin/sh\n"),
                           ("build/release/bin/voz-sandbox", FAKE_SANDBOX), ("build/release/bin/voz", FAKE_GAME)):
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
            path.chmod(0o755)
        shutil.copy(ROOT / "play", root / "play")
        self.profile = self.folder / "profile"
        self.addCleanup(self.end_all)

    def start(self, *arguments):
        self.play = subprocess.Popen([self.folder / "tree/play", "--profile", self.profile, *arguments],
                                     env=dict(os.environ, FAKES=str(self.folder)), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True)

    def end_all(self):
        if self.play.poll() is None:
            self.play.kill()
        for line in self.lines("starts") + self.lines("game"):
            if alive(int(line.split()[0])):
                os.kill(int(line.split()[0]), signal.SIGKILL)
        self.play.communicate(timeout=10)

    def lines(self, name):
        path = self.folder / name
        return path.read_text().splitlines() if path.exists() else []

    def wait_until(self, condition, what):
        deadline = time.monotonic() + 15
        while not condition():
            self.assertLess(time.monotonic(), deadline, what)
            time.sleep(0.05)

    def test_the_sandbox_comes_back_on_its_port_and_save_until_the_game_ends(self):
        self.start()
        self.wait_until(lambda: self.lines("game"), "the game did not start")
        [first] = self.lines("starts")
        self.assertIn(f"--state {self.profile}/sandbox", first)
        self.assertIn("--server 127.0.0.1:47001", self.lines("game")[0])

        for round in (1, 2):
            os.kill(int(self.lines("starts")[-1].split()[0]), signal.SIGKILL)
            self.wait_until(lambda: len(self.lines("starts")) == round + 1, "the sandbox was not started again")
            self.assertIn(f"--state {self.profile}/sandbox --port 47001", self.lines("starts")[-1])

        last = int(self.lines("starts")[-1].split()[0])
        os.kill(int(self.lines("game")[0].split()[0]), signal.SIGTERM)
        self.assertEqual(self.play.wait(timeout=10), 143)
        self.wait_until(lambda: not alive(last), "the sandbox outlived the game")
        self.assertEqual(len(self.lines("starts")), 3)
        self.assertIn("The sandbox has stopped; it starts again on port 47001.", self.play.stderr.read())

    def test_a_given_server_starts_no_sandbox(self):
        self.start("--server", "example.org:1")
        self.wait_until(lambda: self.lines("game"), "the game did not start")
        self.assertIn("--server example.org:1", self.lines("game")[0])
        self.assertEqual(self.lines("starts"), [])

    def test_a_second_game_on_a_profile_in_use_is_refused_in_words(self):
        self.start()
        self.wait_until(lambda: self.lines("game"), "the game did not start")
        second = subprocess.run([self.folder / "tree/play", "--profile", self.profile],
                                env=dict(os.environ, FAKES=str(self.folder)), capture_output=True, text=True,
                                timeout=30)
        self.assertEqual(second.returncode, 1)
        self.assertIn(f"The profile {self.profile} is in use by a game that is running.", second.stderr)
        self.assertIn("./play --profile DIR", second.stderr)
        self.assertEqual(len(self.lines("starts")), 1)
        self.assertIsNone(self.play.poll())


if __name__ == "__main__":
    unittest.main()
