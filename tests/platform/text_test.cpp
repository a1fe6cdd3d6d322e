/*
 * Checks the text, formatting, variant and calendar types on their edge cases: malformed or
 * unconvertible characters, letters beyond ASCII, formats that do not fit their arguments, values
 * too large for their target and impossible dates. Each test compares literal input with literal
 * output, and none depends on another.
 */
#include <gmock/gmock.h>

#include "platform/calendar.h"
#include "platform/variant.h"
#include "tests/support/base/temp_folder.h"

namespace {

using testing::ElementsAre;

TEST(Text, Utf8RoundTripsAndMalformedBytesCostOnlyThemselves) {
  // The length is given because the text contains a null character, which would otherwise end it.
  const CString text(L"a\0é消😀", 5);
  EXPECT_EQ(CString::FromUtf8(text.Utf8()), text);
  // The first E6 announces more bytes, but a z follows, so E6 alone is replaced and the z
  // survives. The cut-off pair at the end gives one mark for each byte.
  EXPECT_EQ(CString::FromUtf8("a\xE6z\xFF\xE6\xB6"), L"a\uFFFDz\uFFFD\uFFFD\uFFFD");
  // A lone surrogate is no character, so it becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(CString(1, wchar_t(0xD800)).Utf8(), "\xEF\xBF\xBD");
}

TEST(Text, CodePage936MarksWhatItCannotConvert) {
  EXPECT_EQ(CString(L"a中😀１").CodePage936(), "a\xD6\xD0?\xA3\xB1");
  // A lead byte at the end without its second byte becomes a question mark.
  EXPECT_EQ(CString::FromCodePage936("a\xD6\xD0\xD6"), L"a中?");
}

TEST(Text, CaseAndWhiteSpaceAreUnderstoodBeyondAscii) {
  EXPECT_TRUE(CString(L"ÉCOLE Привет").EqualsNoCase(L"école пРИВЕТ"));
  // By character code "a" would come after "B", so this shows that letters are compared without
  // case.
  EXPECT_LT(CString(L"a").CompareNoCase(L"B"), 0);
  EXPECT_GT(CString(L"ab").CompareNoCase(L"A"), 0);
  EXPECT_EQ(CString(L"\u3000 a b\t\n").Trimmed(), L"a b");
  EXPECT_EQ(CString(L"  ").Trimmed(), L"");
  // Neighbouring and outer separators produce no empty parts.
  EXPECT_THAT(CString(L"  IM\nOM ").Split(L" \n"), ElementsAre(L"IM", L"OM"));
  EXPECT_EQ(CString(L"a|b|").Replaced(L"|", L"||"), L"a||b||");
}

TEST(Format, TakesWideTextAndShowsResultCodesUnsigned) {
  EXPECT_EQ(Format(L"%s 0x%x %02d %-0.2fKB", CString(L"消息"), E_FAIL, 7, 1.5),
            L"消息 0x80004005 07 1.50KB");
}

TEST(Format, AFormatThatDoesNotFitItsArgumentsIsAnErrorAndNoCrash) {
  // In turn: an argument too few, one of the wrong type, a conversion that writes to memory, an
  // unfinished one, and a width too large for an int.
  for (const wchar_t* format : {L"%s %s", L"%d", L"%n", L"%", L"%99999999999s"}) {
    try {
      Format(format, L"text");
      ADD_FAILURE() << CString(format).Utf8();
    } catch (const _com_error& error) {
      EXPECT_EQ(error.Error(), E_INVALIDARG);
    }
  }
}

TEST(Variant, ConvertsOnlyWhatFits) {
  // True is stored as -1, as VARIANT_TRUE is.
  EXPECT_EQ(VARIANT(true).ToInt(), -1);
  EXPECT_EQ(VARIANT(L" 12 ").ToInt(), 12);
  EXPECT_EQ(VARIANT(2.0).ToString(), L"2");
  EXPECT_EQ(VARIANT().ToString(), L"");
  EXPECT_FALSE(VARIANT(L"12a").ToInt());
  // 2 to the power of 40 needs more than 32 bits, and the result is empty rather than cut down.
  EXPECT_FALSE(VARIANT(std::int64_t(1) << 40).ToInt());
  EXPECT_FALSE(VARIANT(1e300).ToInt64());
  EXPECT_FALSE(VARIANT(MakeCom<ComObject<>>()).ToString());
}

TEST(Calendar, ADateRoundTripsAndAnImpossibleOneThrows) {
  const CTime leapDay(CTime(2020, 2, 29, 23, 59, 59).GetTime());
  EXPECT_EQ(leapDay.Format(L"%Y-%m-%d %H:%M:%S"), L"2020-02-29 23:59:59");
  // 2021 is no leap year, and the day must not roll over into March.
  EXPECT_THROW(CTime(2021, 2, 29, 0, 0, 0), CAtlException);
  EXPECT_THROW(CTime(INT64_MAX), CAtlException);
}

}  // namespace
