"""The list of the code that runs: the functions that a profile names, and the sections that the linker lays out."""

import unittest

from running_code import archive_members, executed_functions, section_names

# Two dumps of one run, as callgrind writes them: a name is given once and then referred to by its number, also
# where a call names its callee first (cfn) or the callee's program (cob); the code laid out ahead by an earlier list
# lies in a program that callgrind cannot name.
PROFILE = """\
ob=(1) /usr/lib/x86_64-linux-gnu/libc.so.6
fn=(1) memcpy
1 10
ob=(2) /home/dev/voz/build/release/bin/voz-bench-host
fn=(2) City::draw()
1 5
cob=(2)
cfn=(3) City::drawRoofs()
calls=1 0
1 3
fn=(3)
1 3
fn=(4) Mail::open(int)'2
1 1
ob=(1)
fn=(5) qsort
1 1

ob=(2)
fn=(6) _ZN4Shop4openEv
1 1
ob=(3) ???
fn=(7) Shop::close()
1 1
"""


class ExecutedFunctionsTest(unittest.TestCase):
    def test_the_programs_functions_with_a_cost_are_named_whatever_the_dump_named_first(self):
        self.assertEqual(executed_functions(PROFILE),
                         {"City::draw()", "City::drawRoofs()", "Mail::open(int)'2", "_ZN4Shop4openEv",
                          "Shop::close()"})


class SectionNamesTest(unittest.TestCase):
    SYMBOLS = [
        (0x300, "_ZN4Mail4openEi", "Mail::open(int)"),
        (0x100, "_ZN4City4drawEv", "City::draw()"),
        (0x100, "_ZN4City4drawEv.localalias", "City::draw() [clone .localalias]"),
        (0x900, "_ZN4City4drawEv.cold", "City::draw() [clone .cold]"),
        (0x200, "_ZN4City9drawRoofsEv.constprop.0", "City::drawRoofs() [clone .constprop.0]"),
        (0x250, "_ZN4City9drawRoofsEv", "City::drawRoofs()"),
        (0x400, "_ZN4Shop4openEv", "Shop::open()"),
        (0x500, "_ZN4Shop5closeEv", "Shop::close()"),
    ]

    def test_the_executed_functions_sections_come_in_the_order_of_their_addresses(self):
        executed = {"City::draw()", "City::drawRoofs() [clone .constprop.0]", "Mail::open(int)'2", "_ZN4Shop4openEv"}
        self.assertEqual(section_names(executed, self.SYMBOLS), [
            ".text._ZN4City4drawEv",  # its local alias lies in it, its cold part among the cold sections
            ".text._ZN4City9drawRoofsEv.constprop.0",  # the clone that ran, not the function it was cloned from
            ".text._ZN4Mail4openEi",  # named with callgrind's mark of a further call
            ".text._ZN4Shop4openEv",  # named as callgrind could not demangle it
        ])

    def test_a_thunk_lies_in_its_functions_section_and_identical_functions_in_one_of_theirs(self):
        symbols = self.SYMBOLS + [
            (0x600, "_ZN4ShopD2Ev", "Shop::~Shop()"),
            (0x600, "_ZN4ShopD1Ev", "Shop::~Shop()"),
            (0x640, "_ZThn40_N4ShopD1Ev", "non-virtual thunk to Shop::~Shop()"),
            (0x660, "_ZTv0_n24_N4ShopD1Ev", "virtual thunk to Shop::~Shop()"),
            (0x700, "_ZN4Mail8readRowsENS_4RowsE.part.0", "Mail::readRows(Mail::Rows) [clone .part.0]"),
            (0x700, "_ZN4Chat8readRowsENS_4RowsE.part.0", "Chat::readRows(Chat::Rows) [clone .part.0]"),
        ]
        executed = {"non-virtual thunk to Shop::~Shop()", "virtual thunk to Shop::~Shop()",
                    "Chat::readRows(Chat::Rows) [clone .part.0]"}
        self.assertEqual(section_names(executed, symbols), [
            ".text._ZN4ShopD1Ev",  # the destructor's variants are one body, in the section of one of them
            ".text._ZN4ShopD2Ev",
            ".text._ZThn40_N4ShopD1Ev",  # or a thunk's own
            ".text._ZTv0_n24_N4ShopD1Ev",
            ".text._ZN4Chat8readRowsENS_4RowsE.part.0",  # the compiler names the section after either of them
            ".text._ZN4Mail8readRowsENS_4RowsE.part.0",
        ])

    def test_a_run_adds_to_the_list_and_what_the_program_no_longer_has_leaves_it(self):
        listed = [".text._ZN4Shop5closeEv", ".text._ZN4City4drawEv", ".text._ZN4Gone4gameEv"]
        self.assertEqual(section_names({"Mail::open(int)"}, self.SYMBOLS, listed),
                         [".text._ZN4City4drawEv", ".text._ZN4Mail4openEi", ".text._ZN4Shop5closeEv"])


class ArchiveMembersTest(unittest.TestCase):
    SYMBOLS = [
        (0x100, "_ZN4Wire5parseEv", "Wire::parse()"),
        (0x200, "_ZL4copyPKc.isra.0", "copy(char const*) [clone .isra.0]"),
        (0x300, "_ZL4copyPKc.isra.0", "copy(char const*) [clone .isra.0]"),
        (0x400, "_ZN4Wire4dumpEv", "Wire::dump()"),
    ]
    ARCHIVES = {
        "libwire.a": [("parse.o", "_ZN4Wire5parseEv", "Wire::parse()", False),
                      ("parse.o", "_ZL4copyPKc.isra.0", "copy(char const*) [clone .isra.0]", True),
                      ("dump.o", "_ZN4Wire4dumpEv", "Wire::dump()", False),
                      ("dump.o", "_ZL4copyPKc.isra.0", "copy(char const*) [clone .isra.0]", True)],
        "libseal.a": [("seal.o", "_ZN4Seal4openEv", "Seal::open()", False)],
    }

    def test_a_member_comes_whole_where_its_own_function_ran_not_a_local_one_named_like_others(self):
        executed = {"Wire::parse()", "copy(char const*) [clone .isra.0]"}
        self.assertEqual(archive_members(executed, self.ARCHIVES, self.SYMBOLS), ["libwire.a:parse.o"])

    def test_a_listed_member_stays_while_the_archive_has_it(self):
        listed = ["libseal.a:seal.o", "libseal.a:gone.o", ".text._ZN4Wire4dumpEv"]
        self.assertEqual(archive_members(set(), self.ARCHIVES, self.SYMBOLS, listed), ["libseal.a:seal.o"])


if __name__ == "__main__":
    unittest.main()
