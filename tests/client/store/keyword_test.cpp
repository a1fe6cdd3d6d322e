/*
 * Checks keyword search over raw UTF-8 bytes against a slow reference that decodes the text,
 * lowers both sides and looks for a substring. One test crosses a fixed table of awkward texts and
 * keywords, one joins letters and broken bytes at random, and one asks through the SQL function
 * holds_keyword. Expected results are computed by PlainlyHolds, not written down, so a new text or
 * keyword needs no answer beside it.
 */
#include "client/store/keyword.h"

#include <random>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "client/store/sql.h"

namespace {

using client::Keyword;

// What a search must find: the case of every script folded, and malformed bytes as U+FFFD.
bool PlainlyHolds(std::string_view text, const CString& keyword) {
  // Decoding comes before folding, so the keyword is compared with whole characters and not with
  // the bytes that Keyword::IsIn is given.
  return CString::FromUtf8(text).Lowered().Contains(keyword.Lowered());
}

std::string Utf8(const wchar_t* text) { return CString(text).Utf8(); }

TEST(KeywordTest, FoldsCaseAsThePlainScanDoes) {
  // Characters whose lower case is another's: Kelvin and Ångström signs, a dotted capital I, the
  // Greek sigmas, a long s; and texts with malformed bytes.
  const std::vector<std::string> texts = {"",
                                          "The station",
                                          "THE",
                                          "tHe",
                                          Utf8(L"\u212Aelvin"),
                                          Utf8(L"\u212B"),
                                          Utf8(L"\u0130stanbul"),
                                          Utf8(L"ΣΟΦΙΑ σοφια σοφιας"),
                                          Utf8(L"\u017Fun"),
                                          Utf8(L"好的的"),
                                          Utf8(L"Été 50%"),
                                          "bad \xE7\x9A byte",
                                          "\xE7\xE7\x9A\x84",
                                          "\xFF\xFE",
                                          std::string("nul\0e", 5),
                                          Utf8(L"жУк 😀"),
                                          Utf8(L"\uFFFD")};
  // The keyword with a NUL is built from a counted string, since a literal that begins with NUL
  // reads as empty. The last two hold values that no valid UTF-8 can encode: a lone surrogate and
  // a number above 0x10FFFF.
  const std::vector<CString> keywords = {L"",
                                         L"the",
                                         L"THE",
                                         L"e",
                                         L"k",
                                         L"kelvin",
                                         L"å",
                                         L"i",
                                         L"istanbul",
                                         L"σ",
                                         L"ς",
                                         L"Σοφια",
                                         L"s",
                                         L"sun",
                                         L"的",
                                         L"好的",
                                         L"%",
                                         L"été",
                                         L"ÉTÉ",
                                         L"\uFFFD",
                                         L"\uFFFD\uFFFD",
                                         L"ЖУК",
                                         L"😀",
                                         L"a",
                                         L"\u212A",
                                         std::wstring(1, L'\0') + L"e",
                                         L"\xD800",
                                         L"\x110000"};
  for (const CString& keyword : keywords) {
    // Compiled once and then asked about all 17 texts, so a search must leave nothing behind that
    // changes the next one.
    const Keyword compiled(keyword);
    for (const std::string& text : texts) {
      EXPECT_EQ(compiled.IsIn(text), PlainlyHolds(text, keyword))
          << '"' << keyword.Utf8() << "\" in \"" << text << '"';
    }
  }
}

TEST(KeywordTest, FindsWhatThePlainScanFindsInRandomBytes) {
  // The single bytes can join into characters across pieces: E7, 9A, 84 in a row are 的, and C3
  // followed by 84 is Ä. In other orders they stay malformed.
  const std::vector<std::string> pieces = {"a",
                                           "E",
                                           "e",
                                           "k",
                                           "K",
                                           "i",
                                           "I",
                                           " ",
                                           "%",
                                           Utf8(L"\u212A"),
                                           Utf8(L"\u0130"),
                                           Utf8(L"σ"),
                                           Utf8(L"Σ"),
                                           Utf8(L"ς"),
                                           Utf8(L"的"),
                                           Utf8(L"é"),
                                           Utf8(L"É"),
                                           "\xE7",
                                           "\x9A",
                                           "\x84",
                                           "\xC3",
                                           "\xFF",
                                           Utf8(L"\uFFFD")};
  // The fixed seed makes a failing round come back on the next run.
  std::mt19937 random(3);
  // Joins from 0 to most - 1 pieces: text(4) gives up to three and may be empty, text(12) up to
  // eleven.
  const auto text = [&](int most) {
    std::string made;
    for (int length = int(random() % most); length > 0; --length)
      made += pieces[random() % pieces.size()];
    return made;
  };
  for (int round = 0; round < 300; ++round) {
    const CString keyword = CString::FromUtf8(text(4));
    const Keyword compiled(keyword);
    for (int tries = 0; tries < 30; ++tries) {
      const std::string haystack = text(12);
      // Stops at the first mismatch; with EXPECT_EQ one mistake could be reported in many of the
      // 9,000 comparisons.
      ASSERT_EQ(compiled.IsIn(haystack), PlainlyHolds(haystack, keyword))
          << '"' << keyword.Utf8() << "\" in \"" << haystack << '"';
    }
  }
}

TEST(KeywordTest, TheStatementsOfAConnectionCanAskForIt) {
  client::Connection sql(":memory:", SQLITE_OPEN_READWRITE);
  sql.Run("CREATE TABLE texts(text)");
  for (const char* text : {"The end", "nothing", "", "\xE7\x9A", "\xC3\x89t\xC3\xA9"}) {
    sql.Run("INSERT INTO texts VALUES(?)", std::string(text));
  }
  sql.Run("INSERT INTO texts VALUES(NULL)");
  // A blob whose bytes spell "THE ". For the keyword "the" it counts along with "The end", while
  // "nothing" has only "th", so the expected number is 2.
  sql.Run("INSERT INTO texts VALUES(x'54484520')");
  for (const CString keyword : {L"the", L"été", L"", L"\uFFFD", L"none"}) {
    std::int64_t expected = 0;
    // The expected count is made from row.Bytes(0), so the SQL function has to treat the NULL and
    // the blob just as their bytes read here.
    for (client::Query row = sql.Ask("SELECT text FROM texts"); row.Next();) {
      expected += PlainlyHolds(row.Bytes(0), keyword);
    }
    EXPECT_EQ(sql.Number("SELECT count(*) FROM texts WHERE holds_keyword(text, ?)", keyword),
              expected)
        << keyword.Utf8();
  }
}

}  // namespace
