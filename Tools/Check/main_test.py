"""A journey with a line in batches runs as one program for each batch, one played in parts as one program for each
part; any other journey runs whole. The monkey's parts together open enough screens. Gallery pages share a program a
few at a time, and one that ends it fails alone."""

import os
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

import main


class JourneyRunsTest(unittest.TestCase):
    def runs(self, scripts):
        with tempfile.TemporaryDirectory() as folder, mock.patch.object(main, "JOURNEYS", Path(folder)):
            for name, script in scripts.items():
                (Path(folder) / f"{name}.journey").write_text(script)
            return [(label, [str(word) for word in command[1:]]) for label, command, _, _ in main.journey_runs([])]

    def test_each_batch_is_a_run_of_its_own(self):
        runs = self.runs({
            "cycles": "# every hosted screen\nstart game developed\ncycle hosted 50 in 3 batches\n",
            "plain": "start game\ncycle hosted 50\n",
            "unsplit": "start game\ncycle hosted 50 in 0 batches\n",
        })
        labels = [label for label, _ in runs]
        self.assertEqual(labels, ["journey cycles 1/3", "journey cycles 2/3", "journey cycles 3/3", "journey plain",
                                  "journey unsplit"])
        self.assertEqual(runs[1][1][:2], ["--batch", "2"])
        self.assertTrue(runs[1][1][2].endswith("cycles.journey"))
        self.assertEqual(len(runs[3][1]), 1)
        # The program itself refuses a split into no batches.
        self.assertEqual(len(runs[4][1]), 1)

    def test_a_commented_line_is_no_split(self):
        self.assertEqual([label for label, _ in self.runs({"note": "# cycle hosted 50 in 3 batches\n"})],
                         ["journey note"])


# A gallery that prints each page's row, ends without one at a page named Crash, in the middle of a line, as a killed
# program's last words end, and leaves on exit if asked.
GALLERY = """\
import sys
for page in sys.argv[2:]:
    if page == "Crash":
        print("Segmentation fault", end="")
        sys.exit(139)
    print(f"ok     {page} opened, reopened and opened anew")
    print(f"ok     {page}-640x960")
sys.exit(1 if "Leaky" in sys.argv else 0)
"""


class ReplayVerdictTest(unittest.TestCase):
    """The journeys' replays hold each row's target to the parameters that the game's requests send."""

    @staticmethod
    def record(command, parameters, row=True, target=(), spends_again=0, second_refused=0, spends=0, rows=(),
               goods=(), weighed=0, weighed_many=0, worked_rows=(), worked=0):
        return {"requests": 10, "seconds": 0.5, "rows": list(rows), "goods": list(goods),
                "worked": list(worked_rows), "commands": {command: {
                    "row": row, "target": list(target), "plays": 2, "spends": spends, "spends_again": spends_again,
                    "second_refused": second_refused, "second_idle": 0, "parameters": parameters, "values": {},
                    "weighed": weighed, "weighed_many": weighed_many, "worked": worked}}}

    def verdict(self, records, everything=True, excused="", pending=""):
        with tempfile.TemporaryDirectory() as folder:
            exceptions = Path(folder) / "spending-exceptions.txt"
            exceptions.write_text(f"# what passes\n{excused}")
            waiting = Path(folder) / "spending-pending.txt"
            waiting.write_text(f"# open work\n{pending}")
            with mock.patch.object(main, "SPENDING_EXCEPTIONS", exceptions), \
                    mock.patch.object(main, "SPENDING_PENDING", waiting):
                return main.replay_verdict(records, everything)

    def test_a_pending_row_passes_until_a_journey_judges_it_and_then_its_line_must_go(self):
        rows = ["qabd", "ed"]
        records = {"journey a": self.record("qabd", ["queue_type", "queue_id"], spends=0, rows=rows)}
        self.assertFalse(self.verdict(records)[0])
        ok, said = self.verdict(records, pending="qabd\ned\n")
        self.assertTrue(ok, said)
        self.assertIn("2 rows of spending-pending.txt wait", said)
        records["journey b"] = self.record("qabd", ["queue_type", "queue_id"], spends=1, rows=rows)
        ok, said = self.verdict(records, pending="qabd\ned\n")
        self.assertFalse(ok)
        self.assertIn("lists rows that a journey now judges, whose lines must go: qabd", said)
        self.assertTrue(self.verdict(records, pending="ed\n")[0])

    def test_a_target_parameter_that_no_request_sends_fails_unless_excused(self):
        records = {"journey a": self.record("ui", ["item_id"], target=["item_id", "delete_item_key"], spends_again=1),
                   "journey b": self.record("ui", ["item_params"], target=["item_id"], spends_again=1)}
        ok, said = self.verdict(records)
        self.assertFalse(ok)
        self.assertIn("target of ui names delete_item_key, which none of its 4 requests played sends", said)
        self.assertIn("played 4 of the 20 requests", said)
        self.assertTrue(self.verdict(records, excused="ui.delete_item_key only an expired stack\n")[0])
        # Where some journeys did not run, or did not say what they played, nothing is held against the table.
        self.assertTrue(self.verdict(records, everything=False)[0])
        self.assertTrue(self.verdict({**records, "journey c": None})[0])

    def test_a_row_of_goods_that_no_journey_bought_more_than_one_of_fails_unless_excused(self):
        goods = ["puai", "bbpi"]
        records = {"journey a": self.record("puai", ["item_id", "item_nums"], spends=1, goods=goods, weighed=2,
                                            weighed_many=1),
                   "journey b": self.record("bbpi", ["shop_id", "nums"], spends=1, goods=goods, weighed=1),
                   "monkey-1": self.record("bbpi", ["shop_id", "nums"], spends=1, goods=goods, weighed=1,
                                           weighed_many=1)}
        ok, said = self.verdict(records)
        self.assertFalse(ok)
        self.assertIn("4 purchases of goods weighed against their price lists", said)
        self.assertIn("no journey bought more than one of: bbpi", said)
        self.assertTrue(self.verdict(records, excused="bbpi the shop sells one at a time\n")[0])
        self.assertTrue(self.verdict(records, everything=False)[0])
        records["journey c"] = self.record("bbpi", ["shop_id", "nums"], spends=1, goods=goods, weighed=1,
                                           weighed_many=1)
        self.assertTrue(self.verdict(records)[0])

    def test_a_row_whose_amounts_are_worked_out_that_no_journey_weighed_fails_unless_excused(self):
        worked = ["sti", "qabd"]
        records = {"journey a": self.record("sti", ["queueid", "soldier_id", "soldier_nums"], spends=1,
                                            worked_rows=worked, worked=3),
                   "monkey-1": self.record("qabd", ["queue_type", "queue_id"], spends=1, worked_rows=worked,
                                           worked=1)}
        ok, said = self.verdict(records)
        self.assertFalse(ok)
        self.assertIn("and 4 plays whose amounts are worked out weighed against their tables", said)
        self.assertIn("worked out that no journey's play was weighed of: qabd", said)
        self.assertTrue(self.verdict(records, excused="qabd no screen sends it\n")[0])
        self.assertTrue(self.verdict(records, everything=False)[0])

    def test_rows_whose_second_request_changes_nothing_are_listed(self):
        ok, said = self.verdict({"journey a": self.record("gfer", [], spends_again=0),
                                 "journey b": self.record("pre", ["presets_id"], spends_again=2),
                                 "journey c": self.record("gaul", [], row=False)})
        self.assertTrue(ok)
        self.assertIn("was not refused: gfer", said)
        self.assertNotIn("pre", said.splitlines()[-1])

    def test_a_row_that_no_journey_sent_or_saw_take_fails_unless_a_reasoned_line_spares_it(self):
        rows = ["qabd", "ed", "skl", "ja"]
        records = {"journey a": self.record("qabd", ["queue_type", "queue_id"], spends=1, rows=rows),
                   "journey b": self.record("ed", ["equipment_id"], spends=0, rows=rows),
                   "journey c": self.record("ja", ["alliance_id"], spends=0, second_refused=1, rows=rows)}
        ok, said = self.verdict(records)
        self.assertFalse(ok)
        self.assertIn("1 of the 4 rows of the spending table were seen to take something", said)
        self.assertIn("rows that no journey sent: skl\n", said)
        self.assertIn("rows that no journey's request was seen to take something at: ed ja", said)
        # A row of a feature that the local server does not run, or one that takes nothing by its nature.
        excused = "skl the kings' letters\ned the forge\nja joining takes nothing\n"
        self.assertTrue(self.verdict(records, excused=excused)[0])
        self.assertFalse(self.verdict(records, excused="skl the kings' letters\nja joining takes nothing\n")[0])
        # Where some journeys did not run, or did not say what they played, no row is held against the table.
        self.assertTrue(self.verdict(records, everything=False)[0])
        self.assertTrue(self.verdict({**records, "journey d": None})[0])
        # Another record that saw it take counts for the row.
        taken = self.record("ed", ["equipment_id"], spends=2, rows=rows)
        self.assertIn("take something at: ja\n", self.verdict({**records, "journey d": taken})[1])


class ReadsVerdictTest(unittest.TestCase):
    """What the journeys' games looked for in the server's frames, every journey's sandboxes sent."""

    @staticmethod
    def record(read=None, sent=None, handled=()):
        return {"read": read or {}, "sent": sent or {}, "handled": list(handled)}

    def verdict(self, records, everything=True, excused="", pending=""):
        with tempfile.TemporaryDirectory() as folder:
            exceptions = Path(folder) / "reads-exceptions.txt"
            exceptions.write_text(f"# what passes\n{excused}")
            waiting = Path(folder) / "reads-pending.txt"
            waiting.write_text(f"# open work\n{pending}")
            with mock.patch.object(main, "READS_EXCEPTIONS", exceptions), \
                    mock.patch.object(main, "READS_PENDING", waiting):
                return main.reads_verdict(records, everything)

    def test_what_the_monkey_alone_finds_is_told_and_not_held(self):
        records = {"journey a": self.record(sent={"egml": ["egml"]}),
                   "journey monkey-3": self.record(read={"egml": ["egml.x"]}, sent={"egml": ["egml.y"]})}
        ok, said = self.verdict(records)
        self.assertTrue(ok, said)
        self.assertIn("the monkey alone read egml.x, which no sandbox sent (told, not held)", said)
        # A pending line that only the monkey's sandbox sent stays.
        self.assertTrue(self.verdict(records, pending="egml.y\n")[0])
        records["journey b"] = self.record(read={"egml": ["egml.x"]})
        self.assertFalse(self.verdict(records)[0])

    def test_pending_work_passes_until_it_is_done_and_then_its_line_must_go(self):
        records = {"journey a": self.record(read={"egaml": ["egaml.members[].custom_head"], "egml": ["egml.x"]},
                                            sent={"egaml": ["egaml"], "egml": ["egml"]}, handled=["pbi"])}
        ok, said = self.verdict(records)
        self.assertFalse(ok)
        ok, said = self.verdict(records, pending="egaml.members[].custom_head\negml.x\npbi\n")
        self.assertTrue(ok, said)
        self.assertIn("3 of the 3 paths and pushes of reads-pending.txt are still unsent", said)
        # A path found anew fails beside the pending ones.
        self.assertFalse(self.verdict(records, pending="egml.x\npbi\n")[0])
        # The server sends the member and the push now: their lines must go.
        records["journey b"] = self.record(sent={"egaml": ["egaml.members[].custom_head"], "pbi": ["pbi"]})
        ok, said = self.verdict(records, pending="egaml.members[].custom_head\negml.x\npbi\n")
        self.assertFalse(ok)
        self.assertIn("reads-pending.txt lists egaml.members[].custom_head, which a sandbox now sends", said)
        self.assertIn("reads-pending.txt lists pbi, which a sandbox now sends", said)
        self.assertTrue(self.verdict(records, pending="egml.x\n")[0])

    def test_a_member_read_that_no_journey_sent_fails_unless_excused(self):
        records = {
            # One letter lacks the sender's head, another journey's has it; no member's custom head ever came.
            "journey a": self.record(read={"egml": ["egml.mails[].ownerhead"],
                                           "egaml": ["egaml.members[].custom_head", "egaml.members[].#.x"]},
                                     sent={"egml": ["egml", "egml.mails", "egml.mails[]"], "egaml": ["egaml"]}),
            "journey b": self.record(sent={"egml": ["egml.mails[].ownerhead"], "pchat": ["pchat.msg"],
                                           "ecustom": ["ecustom.custom_head"]}),
        }
        ok, said = self.verdict(records)
        self.assertFalse(ok)
        # Sent in another command's frame is not sent in this one's.
        self.assertIn("the game reads egaml.members[].custom_head, which no sandbox sent", said)
        self.assertIn("egaml.members[].#.x", said)
        self.assertNotIn("ownerhead", said)
        self.assertTrue(self.verdict(records, excused="egaml.members[]* the members' heads are not reviewed\n")[0])
        # A star stands for any run of characters, the brackets for themselves.
        self.assertFalse(self.verdict(records, excused="egaml.members.* a wrong path\negaml.members[].#.x why\n")[0])
        # Where some journeys did not run, or did not say what they read, nothing is held against the game.
        self.assertTrue(self.verdict(records, everything=False)[0])
        self.assertTrue(self.verdict({**records, "journey c": None})[0])

    def test_the_members_of_every_frame_are_held_to_any_frame(self):
        records = {"journey a": self.record(read={"egu": ["egu.response_c", "egu._cc_logs", "egu.x.response_c"],
                                                  "egml": ["egml._cc_logs"]},
                                            sent={"ebu": ["ebu.response_c", "ebu.queue"], "egu": ["egu"]})}
        ok, said = self.verdict(records)
        self.assertFalse(ok)
        # A refusal's code that one command sent does for all; what no frame sent is named once for every command.
        self.assertNotIn("egu.response_c", said)
        self.assertEqual(said.count("_cc_logs"), 1)
        self.assertIn("the game reads *._cc_logs, which no sandbox sent", said)
        # Deeper down, the name is a member like any other.
        self.assertIn("egu.x.response_c", said)
        self.assertTrue(self.verdict(records, excused="*._cc_logs no attribution\negu.x.* why\n")[0])

    def test_the_login_s_frames_are_held_to_what_the_login_sent(self):
        # The login's counters lack one that a later push, at a join, brings.
        records = {"journey a": self.record(read={"login:pmui": ["login:pmui.tips.joined_alliance"]},
                                            sent={"login:pmui": ["login:pmui.tips.daily_quest"]},
                                            handled=["pmui", "pc"]),
                   "journey b": self.record(sent={"pmui": ["pmui.tips.joined_alliance"], "login:pc": ["login:pc"]})}
        ok, said = self.verdict(records)
        self.assertFalse(ok)
        self.assertEqual(said.splitlines()[1:], ["the game reads login:pmui.tips.joined_alliance, which no sandbox sent"])
        # A push that came only with a login came all the same.
        self.assertNotIn("the push", said)
        records["journey c"] = self.record(sent={"login:pmui": ["login:pmui.tips.joined_alliance"]})
        self.assertTrue(self.verdict(records)[0])
        # And the other way: what only the login sent does not stand for a later push's.
        records["journey d"] = self.record(read={"pmui": ["pmui.tips.daily_quest"]})
        self.assertFalse(self.verdict(records)[0])
        self.assertTrue(self.verdict(records, excused="*.tips.daily_quest why\n")[0])

    def test_a_push_that_the_game_handles_and_that_never_came_fails_unless_excused(self):
        records = {"journey a": self.record(sent={"pchat": ["pchat"], "egu": ["egu"]},
                                            handled=["egu", "egml", "pchat", "ptips"]),
                   "journey b": self.record(handled=["pkwi"])}
        ok, said = self.verdict(records)
        self.assertFalse(ok)
        self.assertIn("the game handles the push ptips, which no sandbox sent", said)
        self.assertIn("the push pkwi", said)
        # A reply that never came is only a request that no journey made.
        self.assertNotIn("egml", said)
        ok, said = self.verdict(records, excused="ptips the tips are not sent\npkwi no kingdom war\nporphan stale\n")
        self.assertTrue(ok)
        self.assertIn("excuses nothing with: porphan stale", said)

    def test_an_exception_without_its_reason_is_an_error(self):
        with self.assertRaisesRegex(ValueError, "gives no reason"):
            self.verdict({"journey a": self.record()}, excused="ptips\n")


class PageRunsTest(unittest.TestCase):
    def play(self, pages):
        with tempfile.TemporaryDirectory() as folder:
            script = Path(folder) / "gallery.py"
            script.write_text(GALLERY)
            return main.run_pages([sys.executable, script, "--pages"], pages, 60)

    def scored(self, outcome):
        score = main.Score()
        with mock.patch("builtins.print"):
            main.score_gallery(score, outcome)
        return score

    def test_pages_share_a_program_in_runs_of_a_few(self):
        pages = [f"Page{index}" for index in range(main.PAGES_PER_RUN * 2 + 1)]
        runs = main.page_runs("pages", ["voz-gallery", "--pages"], pages)
        self.assertEqual([label for label, *_ in runs], ["pages 1/3", "pages 2/3", "pages 3/3"])
        self.assertEqual([len(work.args[1]) for _, work, _, _ in runs], [main.PAGES_PER_RUN, main.PAGES_PER_RUN, 1])
        self.assertEqual(sum((work.args[1] for _, work, _, _ in runs), []), pages)

    def test_contact_sheets_are_shared_out_in_whole_sheets_numbered_on(self):
        pages = [f"Page{index}" for index in range(main.PAGES_PER_SHEET * 5 + 1)]
        for runs, firsts in [(3, [1, 3, 5]), (8, [1, 2, 3, 4, 5, 6]), (1, [1])]:
            shares = main.sheet_shares(pages, runs)
            self.assertEqual([first for first, _ in shares], firsts, runs)
            self.assertEqual(sum((chunk for _, chunk in shares), []), pages, runs)
        self.assertEqual(main.sheet_shares([], 8), [])

    def test_runs_of_pages_are_cut_by_what_their_pages_cost_last_time(self):
        pages = [f"Page{index}" for index in range(main.PAGES_PER_RUN * 2 + 1)]
        costs = {}
        for label, work, _, _ in main.page_runs("cycles", ["voz-gallery", "--cycles"], pages):
            main.record_page_costs(costs, label, work, 50.0 if "Page0" in work.args[1] else 8.0)
        self.assertEqual(costs["cycles page Page0"], round(50.0 / main.PAGES_PER_RUN, 2))
        self.assertEqual(costs[f"cycles page Page{2 * main.PAGES_PER_RUN}"], 8.0)
        # The first page alone made its run slow; a page measured by nobody costs what the others did on the mean.
        costs["cycles page Page0"] = 100.0
        del costs[f"cycles page Page{main.PAGES_PER_RUN}"]
        runs = main.page_runs("cycles", ["voz-gallery", "--cycles"], pages, costs)
        groups = [work.args[1] for _, work, _, _ in runs]
        self.assertEqual(groups[0], ["Page0"])
        self.assertEqual(sum(groups, []), pages)
        self.assertTrue(all(len(group) <= 2 * main.PAGES_PER_RUN for group in groups))
        self.assertEqual([label for label, *_ in runs][-1], f"cycles {len(groups)}/{len(groups)}")
        self.assertEqual(main.expected_cost(costs, *runs[0][:2]), 100.0)
        # The sanitizers' runs of the same pages keep costs of their own.
        self.assertEqual(main.page_runs("pages", ["voz-gallery", "--pages"], pages, costs)[0][1].args[1],
                         pages[:main.PAGES_PER_RUN])

    def test_a_page_that_ends_the_program_fails_and_the_rest_run_on(self):
        outcome = self.play(["First", "Crash", "Third", "Fourth"])
        self.assertFalse(outcome.ok)
        score = self.scored(outcome)
        self.assertEqual(score.failures, ["gallery Crash ended its program"])
        self.assertEqual(score.passed, 6)
        self.assertIn("Segmentation fault", outcome.output)

    def test_a_fault_on_exit_fails_without_running_the_pages_again(self):
        outcome = self.play(["First", "Leaky"])
        self.assertEqual(outcome.output.count("First opened"), 1)
        self.assertEqual(self.scored(outcome).failures, ["gallery"])

    def test_a_row_names_its_page(self):
        for row, page in [("Mail opened, reopened and opened anew", "Mail"), ("Mail-640x1386", "Mail"),
                          ("Mail opens and closes 50 times", "Mail")]:
            self.assertEqual(main.row_page(row), page)


    def test_a_journey_in_parts_runs_each_part_in_order(self):
        with tempfile.TemporaryDirectory() as folder, mock.patch.object(main, "JOURNEYS", Path(folder)):
            for name in ("monkey-1", "monkey-2", "monkey-10", "monkey-notes", "city"):
                (Path(folder) / f"{name}.journey").write_text("start game\n")
            labels = [label for label, _, _, _ in main.journey_runs(["monkey", "city", "nowhere"])]
        self.assertEqual(labels, ["journey monkey-1", "journey monkey-2", "journey monkey-10", "journey city",
                                  "journey nowhere"])


class MonkeyScreensTest(unittest.TestCase):
    def verdict(self, outputs, parts=2):
        with tempfile.TemporaryDirectory() as folder, mock.patch.object(main, "JOURNEYS", Path(folder)):
            for part in range(1, parts + 1):
                (Path(folder) / f"monkey-{part}.journey").write_text("start game\n")
            return main.monkey_screens(outputs)

    @staticmethod
    def printed(seed, screens):
        return f"monkey: seed {seed}, 10 events\nmonkey: seed {seed} opened {len(screens)} screens: {' '.join(screens)}\n"

    def test_the_parts_count_together_and_each_screen_once(self):
        first = [f"Screen{index}" for index in range(150)]
        second = [f"Screen{index}" for index in range(100, 200)]
        ok, said = self.verdict({"monkey-1": self.printed(1, first), "monkey-2": self.printed(2, second)})
        self.assertTrue(ok)
        self.assertIn("opened 200 distinct screens", said)
        ok, said = self.verdict({"monkey-1": self.printed(1, first), "monkey-2": self.printed(2, second[:-1])})
        self.assertFalse(ok)
        self.assertIn("opened 199 distinct screens, of at least 200", said)

    def test_the_hosted_screens_that_the_parts_reached_count_together(self):
        hosted = "monkey: seed {} reached {} of the 254 hosted screens: {}\n"
        ok, said = self.verdict({
            "monkey-1": self.printed(1, ["ItemLayer", "ChatLayer", "Window"]) + hosted.format(1, 2, "ItemLayer ChatLayer"),
            "monkey-2": self.printed(2, ["ChatLayer", "RankLayer"]) + hosted.format(2, 2, "ChatLayer RankLayer")})
        self.assertFalse(ok)
        self.assertIn("opened 4 distinct screens, of at least 200, and reached 3 of the 254 hosted screens", said)

    def test_the_hosted_screens_that_no_part_reached_are_named(self):
        hosted = "monkey: seed {} reached 1 of the 254 hosted screens: {}\nmonkey: seed {} missed 2 hosted screens: {}\n"
        _, said = self.verdict({
            "monkey-1": self.printed(1, ["ItemLayer"]) + hosted.format(1, "ItemLayer", 1, "ChatLayer RankLayer"),
            "monkey-2": self.printed(2, ["ChatLayer"]) + hosted.format(2, "ChatLayer", 2, "ItemLayer RankLayer")})
        self.assertIn("reached 2 of the 254 hosted screens (not RankLayer)", said)

    def test_a_part_that_names_no_screens_fails_and_one_that_did_not_run_leaves_no_verdict(self):
        many = [f"Screen{index}" for index in range(300)]
        ok, said = self.verdict({"monkey-1": self.printed(1, many), "monkey-2": "monkey: seed 2, 10 events\n"})
        self.assertFalse(ok)
        self.assertIn("monkey-2 did not say", said)
        self.assertIsNone(self.verdict({"monkey-1": self.printed(1, many)}))
        self.assertIsNone(self.verdict({}, parts=0))


if __name__ == "__main__":
    unittest.main()


class ScoreRowsTest(unittest.TestCase):
    def scored(self, ok, output):
        score = main.Score()
        with mock.patch("builtins.print"):
            main.score_rows(score, "bench", main.Outcome(ok, output), main.BENCH_ROW)
        return score.passed, score.failures

    def test_a_program_cut_short_fails_even_where_some_rows_failed(self):
        rows = "a row                      1.0     2.0  ok\nanother row                3.0     2.0  MISSED\n"
        self.assertEqual(self.scored(False, rows), (1, ["bench another row"]))
        self.assertEqual(self.scored(False, rows + "\ntimed out after 1800 s"),
                         (1, ["bench another row", "bench"]))
        self.assertEqual(self.scored(False, "a row                      1.0     2.0  ok\nkilled by signal 11"),
                         (1, ["bench"]))
        self.assertEqual(self.scored(True, "a row                      1.0     2.0  ok\n"), (1, []))

    def test_a_frame_rows_share_of_a_60_hz_frame_is_no_verdict_of_its_own(self):
        rows = ("a frame row               12.0    25.0  ok   72 % of a 60 Hz frame\n"
                "a slow frame row          26.0    25.0  MISSED   156 % of a 60 Hz frame\n")
        self.assertEqual(self.scored(True, rows), (1, ["bench a slow frame row"]))



class PreparedPicturesTest(unittest.TestCase):
    def test_only_pictures_that_no_run_read_for_days_go(self):
        with tempfile.TemporaryDirectory() as root:
            folder = Path(root) / "build/release/prepared"
            folder.mkdir(parents=True)
            now = 1_000_000_000
            ages = {"read-today.bin": 0, "read-two-days-ago.bin": 2, "unread-four-days.bin": 4, "unread-a-month.bin": 30}
            for name, days in ages.items():
                (folder / name).write_bytes(b"pixels")
                seen = now - days * 24 * 3600
                os.utime(folder / name, (seen, seen))
            # One written lately and not read since stays too.
            os.utime(folder / "unread-four-days.bin", (now - 4 * 24 * 3600, now - 3600))
            with mock.patch.object(main, "ROOT", Path(root)):
                main.forget_stale_prepared_pictures(now)
            self.assertEqual(sorted(file.name for file in folder.iterdir()),
                             ["read-today.bin", "read-two-days-ago.bin", "unread-four-days.bin"])
