"""The name check on small trees: it fails on a name planted in a second file, and leaves other strings alone."""

import unittest

import names

HOME = """#pragma once
namespace note {
// A comment that names "ui_in_a_comment"
inline constexpr char kUiMessageSent[] = "ui_message_sent";
}  // namespace note
"""


def breaches(files):
    texts = {"Classes/Constants/Names/ChatNames.h": HOME, **files}
    return list(names.breaches_in({path: names.masked(text) for path, text in texts.items()}))


class NameCheckTest(unittest.TestCase):
    def test_a_name_in_one_file_is_fine(self):
        self.assertEqual(breaches({"Classes/A.cpp": 'notify("ui_done"); observe(this, "ui_done", &A::onDone);'}), [])

    def test_a_name_planted_in_a_second_file_fails(self):
        planted = {
            "notify": 'notify("ui_done", reply);',
            "observe": 'observe(this, "ui_done", &B::onDone);',
            "stopObserving": 'stopObserving(this, "ui_done");',
            "postInfoEvent": 'postInfoEvent("ui_done");',
            "busy mark": 'showBusy(button, "ui_done");',
            "reply handler": 'struct H : PostsReply<"ui_done", "list"> {};',
            "observer table": 'const Row rows[] = {{"ui_done", &B::onDone}};',
            "loop": 'for (const char* name : {"ui_other", "ui_done"}) observe(this, name, &B::on);',
            "constant of the file": 'constexpr char kDone[] = "ui_done";\nvoid f() { notify(kDone); }',
            "comparison": 'if (name == "ui_done") show();',
        }
        for how, text in planted.items():
            with self.subTest(how):
                found = breaches({"Classes/A.cpp": 'notify("ui_done");', "Classes/B.cpp": text})
                self.assertEqual(len(found), 1, found)
                self.assertIn('"ui_done" stands in 2 files', found[0])

    def test_a_name_passed_on_by_a_helper_is_a_name(self):
        helper = 'void announce(const char* event, int n) { postInfoAndSoundEvents(event, n); }\nvoid g() { announce("ui_done", 1); }'
        handler = 'template <Literal kEvent>\nstruct Tells : ResponseHandler { void f() { notify(kEvent.text); } };\nstruct T : Tells<"ui_told"> {};'
        found = breaches({"Classes/A.cpp": helper + "\n" + handler,
                          "Classes/B.cpp": 'observe(this, "ui_done", &B::on); observe(this, "ui_told", &B::on);'})
        self.assertEqual(len(found), 2, found)

    def test_a_name_handed_on_by_a_member_is_a_name(self):
        answer = (
            "struct Post { const char* name; bool withReply = false; };\n"
            "struct Answer { std::vector<std::string_view> applied; std::vector<Post> posts; const char* event = nullptr; };\n"
            "void answer(const ValueMap& reply, const Answer& how) {\n"
            "    for (const Post& post : how.posts) notify(post.name);\n"
            "    if (how.event) postInfoAndSoundEvents(how.event, reply);\n"
            "}\n"
            'Answer forged() { return {.applied = {"gem"}, .posts = {{"ui_posted"}}, .event = "ui_forged"}; }\n'
        )
        # A struct of a header with a member of the same name is another thing: its value there is no name.
        other = 'struct Table { const char* name; const char* event; };\nTable t{.name = "gem", .event = "ui_tabled"};'
        found = breaches({"Classes/A.cpp": answer, "Classes/Table.h": other,
                          "Classes/B.cpp": 'const char* sounds[] = {"ui_posted", "ui_forged", "gem", "ui_tabled"};'})
        self.assertEqual(len(found), 2, found)
        self.assertIn('"ui_forged" stands in 2 files, Classes/A.cpp:7, Classes/B.cpp:1', found[0])
        self.assertIn('"ui_posted" stands in 2 files, Classes/A.cpp:7, Classes/B.cpp:1', found[1])

    def test_a_member_of_a_header_struct_counts_where_the_struct_is_named(self):
        header = "struct Event { const char* name; int sound; };\nvoid announce(const Event& event) { notify(event.name); }"
        files = {"Classes/Event.h": header, "Classes/A.cpp": 'const auto e = Event{.name = "ui_rang", .sound = 3};',
                 "Classes/B.cpp": 'struct Row { const char* name; };\nRow r{.name = "ui_rang"};\nobserve(this, "ui_x", &B::on);'}
        found = breaches(files)
        self.assertEqual(len(found), 1, found)
        self.assertIn('"ui_rang" stands in 2 files', found[0])

    def test_a_notification_constant_outside_the_names_fails(self):
        found = breaches({"Classes/View/Keys.h": 'namespace note {\ninline constexpr char kUiKeyUp[] = "ui_key_up";\n}'})
        self.assertEqual(found, ["Classes/View/Keys.h:2: note::kUiKeyUp belongs in Constants/Names"])

    def test_a_literal_that_repeats_a_constant_fails(self):
        found = breaches({"Classes/A.cpp": 'notify(note::kUiMessageSent);', "Classes/B.cpp": 'x = {"ui_message_sent"};'})
        self.assertEqual(found, ['Classes/B.cpp:1: "ui_message_sent" is note::kUiMessageSent'])

    def test_other_strings_are_not_names(self):
        files = {
            # Text keys, pictures, widget names and reply keys in both files; a name in comments only.
            "Classes/A.cpp": 'setText("Label_1", tr("136400")); load("icon_gold.png"); notify("ui_done", {{"list", 1}});\n'
                             '// notify("ui_in_a_comment")',
            "Classes/B.cpp": 'setText("Label_1", tr("136400")); load("icon_gold.png"); x = reply["list"];\n'
                             '/* observe(this, "ui_in_a_comment", &B::on); */ auto s = "ui_in_a_comment";',
        }
        self.assertEqual(breaches(files), [])

    def test_a_name_that_is_also_a_key_elsewhere_is_not_flagged_there(self):
        files = {
            "Classes/A.cpp": 'center->addObserver(this, &A::onInfo, "adjust_info");',
            "Classes/B.cpp": 'attribution["adjust_info"] = info; send({"sai", {{"adjust_info", info}}});',
        }
        self.assertEqual(breaches(files), [])


class TextKeyCheckTest(unittest.TestCase):
    DEFINED = {"B100033", "900401", "W10000"}

    def missing(self, text):
        return list(names.undefined_keys_in({"Classes/A.cpp": names.masked(text)}, self.DEFINED))

    def test_a_key_without_a_text_fails_wherever_the_code_spells_it(self):
        spelled = {
            "tr": 'label = tr("A40001");',
            "an alert": 'alert("W20000");',
            "a window": 'windows->showAlertWindow("W10000", "W40006");',
            "a constant of the file": 'constexpr char kNoBuilder[] = "W100000";\nreturn fail(kNoBuilder);',
            "a choice": 'confirm(shielded ? "A40012" : "B100033");',
            "a table of keys": 'constexpr const char* kNames[] = {"900401", "160302"};',
            "digits only": 'fill({Fill::key("Label_1", "143006")});',
        }
        for how, text in spelled.items():
            with self.subTest(how):
                found = self.missing(text)
                self.assertEqual(len(found), 1, found)
                self.assertRegex(found[0], r'^Classes/A\.cpp:\d+: the text key "[^"]+" has no text in Content/Texts$')

    def test_defined_keys_and_other_strings_pass(self):
        text = (
            'setText("Label_1", tr("B100033")); alert("W10000"); load("icon_600005");\n'
            '// alert("W99999") in a comment\n'
            'x = reply["A77777"]; codes = {{"gold21", "33020"}}; digits = "0123456789"; stage = "5100024";'
        )
        self.assertEqual(self.missing(text), [])

    def test_the_line_is_that_of_the_key(self):
        self.assertEqual(self.missing('a();\nb();\nalert("W20001");'),
                         ['Classes/A.cpp:3: the text key "W20001" has no text in Content/Texts'])


if __name__ == "__main__":
    unittest.main()
