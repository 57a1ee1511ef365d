"""What the game sends the server reads, and what it reads the game sends; the fields that the game reads move in play;
a reader of kinds meets none that it does not know. What the monkey alone finds is told."""

import tempfile
import unittest
from pathlib import Path
from unittest import mock

import request_reads


def record(requested=None, looked=None, refused=None, values=None, found=None, unknown=None):
    return {"requested": requested or {}, "looked": looked or {}, "refused_without": refused or {},
            "values": values or {}, "found": found or {}, "unknown": unknown or {}}


def monkey(label):
    return label.startswith("journey monkey-")


class RequestReadsTest(unittest.TestCase):
    def verdict(self, records, everything=True, excused="", pending=""):
        with tempfile.TemporaryDirectory() as folder:
            exceptions = Path(folder) / "params-exceptions.txt"
            exceptions.write_text(f"# what passes\n{excused}")
            waiting = Path(folder) / "params-pending.txt"
            waiting.write_text(f"# open work\n{pending}")
            with mock.patch.object(request_reads, "EXCEPTIONS", exceptions), \
                    mock.patch.object(request_reads, "PENDING", waiting):
                return request_reads.verdict(records, everything, monkey)

    def test_a_parameter_sent_and_never_read_or_read_and_never_sent_fails(self):
        records = {
            "journey a": record(
                requested={"puai": ["item_id", "use", "item_params", "item_params.queue_id", "item_params.kind",
                                    "preset", "preset.troops", "preset.troops[]", "preset.troops[].id"]},
                looked={"puai": {"item_id": True, "item_params": True, "item_params.queue_id": True, "preset": True,
                                 "private_uid": False, "private_uid.x": False, "room": False, "room.id": False}}),
            # Another journey's request holds what this one lacked.
            "journey b": record(requested={"puai": ["room"]}, looked={"puai": {"room": True}}),
        }
        ok, said = self.verdict(records)
        self.assertFalse(ok)
        self.assertIn("the game sends puai.use, which the server never reads", said)
        self.assertIn("the game sends puai.item_params.kind, which the server never reads", said)
        self.assertIn("the server reads puai.private_uid, which the game never sends", said)
        # A member of what was never sent is named by what holds it.
        self.assertNotIn("private_uid.x", said)
        # A member kept whole, none of whose members is looked up, is read; what another request held was sent, though
        # not what it holds.
        self.assertNotIn("preset.troops", said)
        self.assertNotIn("reads puai.room,", said)
        self.assertIn("the server reads puai.room.id, which the game never sends", said)
        excused = "unread puai.use,puai.item_params.kind it buys to use later\nunsent puai.private_*,puai.room.id why\n"
        ok, said = self.verdict(records, excused=excused)
        self.assertTrue(ok, said)
        self.assertFalse(self.verdict(records, excused=excused + "unread puai.gone nothing has it\n")[0])
        with self.assertRaises(ValueError):
            self.verdict(records, excused="unread puai.use\n")

    def test_a_refusal_lacking_what_other_requests_hold_fails(self):
        records = {"journey a": record(requested={"ui": ["item_id"]}, looked={"ui": {"item_id": True,
                                                                                       "item_params": True}},
                                       refused={"ui": ["item_params", "delete_key"]})}
        ok, said = self.verdict(records, excused="unsent ui.delete_key it deletes nothing\n")
        self.assertFalse(ok)
        self.assertIn("the server refused a request that lacked ui.item_params", said)
        self.assertNotIn("lacked ui.delete_key", said)

    def test_a_field_that_held_one_value_in_every_frame_of_every_command_fails(self):
        records = {
            "journey a": record(values={"ejzh": {"ejzh.queue.march[].status": ['0', False, 3],
                                                 "ejzh.beast": ['[]', False, 2], "ejzh.once": ['1', False, 1],
                                                 "ejzh.pos1.gem2": ['0', False, 2], "ejzh.timestamp": ['5', False, 9]},
                                        "pmui": {"pmui.queue.march[].status": ['0', False, 4]}},
                                found={"login:ejzh": ["login:ejzh.queue.march[].status", "login:ejzh.beast",
                                                      "login:ejzh.once", "login:ejzh.pos1.gem2", "login:ejzh.timestamp"],
                                       "pmui": ["pmui.queue.march[].status"]}),
            "journey b": record(values={"ejzh": {"ejzh.pos3.gem1": ['1', False, 2]}}),
        }
        ok, said = self.verdict(records)
        self.assertFalse(ok)
        self.assertIn("the game reads queue.march[].status=0, a value that held in every frame", said)
        self.assertIn("beast=[]", said)
        # One frame tells nothing; the members of every frame are the reads check's; slots are weighed together.
        self.assertNotIn("once", said)
        self.assertNotIn("timestamp", said)
        self.assertNotIn("gem", said)
        # Another command's frames that move the field move it.
        records["journey b"]["values"]["pmui"] = {"pmui.queue.march[].status": ['1', False, 1]}
        self.assertNotIn("status", self.verdict(records)[1])

    def test_pending_work_passes_until_it_is_gone_and_what_only_the_monkey_finds_is_told(self):
        records = {"journey a": record(requested={"rcm": ["chat_id"]}, looked={"rcm": {"chat_id": True,
                                                                                       "private_uid": False}}),
                   "journey monkey-2": record(requested={"m": ["x"]}, looked={"m": {}})}
        ok, said = self.verdict(records, pending="unsent rcm.private_uid Chat.cpp: it cannot be recalled\n")
        self.assertTrue(ok, said)
        self.assertIn("the game sends m.x, which the server never reads (the monkey alone, told, not held)", said)
        # Mended: the line must go, where every journey ran.
        records["journey b"] = record(requested={"rcm": ["private_uid"]}, looked={"rcm": {"private_uid": True}})
        ok, said = self.verdict(records, pending="unsent rcm.private_uid Chat.cpp\n")
        self.assertFalse(ok)
        self.assertIn("waits for what is no longer found: take its line out: unsent rcm.private_uid", said)
        self.assertTrue(self.verdict(records, everything=False, pending="unsent rcm.private_uid Chat.cpp\n")[0])
        self.assertTrue(self.verdict({**records, "journey c": None}, pending="unsent rcm.private_uid Chat.cpp\n")[0])

    def test_a_value_that_a_reader_knows_as_none_of_its_kinds_fails_in_any_run(self):
        records = {"journey a": record(unknown={"login:eglbnt": ["login:eglbnt.list[].params.type=3"]})}
        ok, said = self.verdict(records, everything=False)
        self.assertFalse(ok)
        self.assertIn("the game's reader met eglbnt.list[].params.type=3", said)
        self.assertTrue(self.verdict(records, pending="unknown eglbnt.list[].params.type=3\n")[0])


if __name__ == "__main__":
    unittest.main()
