/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions, and that without a virtual
 * machine a call yields false or no value while its signature is still compared with its
 * arguments.
 */
#include "Engine/Java/Java.h"

#include "Tests/Support/EngineTest.h"

// Calls into a real virtual machine are tested in Tests/Java.
namespace test {
namespace {

using namespace engine;
using JavaTest = EngineTest;

TEST_F(JavaTest, TextsCrossAsRealUtf16AndDamageIsReplaced) {
    // The lengths are given because of the null inside: 1 + 1 + 2 + 3 + 4 bytes, and six units as
    // the last character takes a surrogate pair.
    const std::string text("a\0é宋😀", 11);
    const std::u16string units(u"a\0é宋😀", 6);
    EXPECT_EQ(java::toUtf16(text), units);
    EXPECT_EQ(java::toUtf8(units), text);
    // In order: a lone continuation byte, an overlong null, a sequence cut short, an encoded
    // surrogate and a value above U+10FFFF. Each becomes one replacement character, and the z
    // behind it survives.
    for (const char* damaged : {"\x80", "\xC0\x80", "\xE5\xAE", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_EQ(java::toUtf16(damaged + std::string("z")), u"\uFFFDz");
    }
    EXPECT_EQ(java::toUtf8(std::u16string{0xD83D, u'z'}), "\uFFFDz");
}

TEST_F(JavaTest, WithoutAMachineEveryMethodIsMissingButAWrongSignatureIsStillAFault) {
    EXPECT_FALSE(java::call("a/B", "send", "(Ljava/lang/String;[B)V", "x", java::Bytes{"y"}));
    EXPECT_FALSE(java::call<int32_t>("a/B", "count", "(J)I", 5).has_value());
    expectFault("count(J)I is called as (I)I");
}

}  // namespace
}  // namespace test
