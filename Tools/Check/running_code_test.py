"""The list of the code that runs: the functions that a profile names, and the sections that the linker lays out."""

import unittest

from running_code import executed_functions, section_names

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

    def test_a_run_adds_to_the_list_and_what_the_program_no_longer_has_leaves_it(self):
        listed = [".text._ZN4Shop5closeEv", ".text._ZN4City4drawEv", ".text._ZN4Gone4gameEv"]
        self.assertEqual(section_names({"Mail::open(int)"}, self.SYMBOLS, listed),
                         [".text._ZN4City4drawEv", ".text._ZN4Mail4openEi", ".text._ZN4Shop5closeEv"])


if __name__ == "__main__":
    unittest.main()
