/*
 * Checks the HTML that RichTextToHtml makes from message bodies written in backslash codes. The
 * table tests pair a body with its exact HTML: Convert runs the body, Check compares the two, and
 * Font and Picture write the expected tags. Two further tests look at properties instead of exact
 * text, namely how large the output grows and whether random bodies can bring in markup of their
 * own.
 */
#include "rendering/rich_text.h"

#include <random>

#include "client/api/media.h"
#include "rendering/links.h"
#include "rendering_test.h"

namespace {

using RichText = RenderingTest;

struct Case {
  CString body;
  CString html;
};

// With kNoLinkPictures the result does not depend on picture files kept for an address.
CString Convert(const CString& body) { return RichTextToHtml(body, kNoLinkPictures); }

void Check(std::initializer_list<Case> cases) {
  for (const auto& [body, html] : cases) EXPECT_EQ(Convert(body), html) << body.Utf8();
}

// The defaults are those of a body without font codes. `text` has to be escaped already, as it is
// written into the tag unchanged.
CString Font(const CString& text, const CString& colour = {}, const CString& points = L"9.0",
             const CString& face = L"宋体") {
  return Format(L"<font face='%s' color='%s' style='font-size:%spt;'>%s</font>", face, colour,
                points, text);
}

// Every expected picture is a.gif. `kind` is "custom" once the body gives a shortcut after the
// name, and `more` takes the attributes made from such fields.
CString Picture(const CString& kind, const CString& more = {}) {
  return L"<img class=\"ImageStyle\" style=cursor:hand; title=\"Click to open the picture\" "
         L"src=\"pic:" +
         kind + L"|a.gif\" id='a.gif' " + more + L">";
}

TEST_F(RichText, ShowsOnlyTheTextOfRunsAndEscapesIt) {
  // Text before the first code and after an unknown one is dropped, and a doubled backslash stands
  // for one. The explicit length of 7 keeps what follows the NUL in the body, and the result shows
  // that the text ends at the NUL.
  Check({{L"no code at all", L""},
         {L"before\\Thi\\Xskipped\\", Font(L"hi")},
         {L"\\Ta\\\\b\\\\\\Tc", Font(L"a\\b\\") + Font(L"c")},
         {L"\\T<b a='1'>&\"", Font(L"&lt;b&nbsp;a=&#039;1&#039;&gt;&amp;&quot;")},
         {L"\\Ta\r\nb\rc\vd\te", Font(L"a<br>b<br>c<br>d&nbsp;&nbsp;&nbsp;e")},
         {CString(L"\\Ta\0\\Tb", 7), Font(L"a")},
         {L"\\T你好😀", Font(L"你好😀")}});
}

// A style code switches: the second \B turns bold off again. A size that is no number leaves the
// former one in force, and \R brings back all defaults.
TEST_F(RichText, FollowsTheFontCodes) {
  // The lowest byte of a colour is red, so 255 gives #ff0000 and 0xFF8001 gives #0180ff. Bits
  // above the third byte are not dropped: in 0x7F000001 the 7f lands in the green digits.
  Check({{L"\\D\\U\\I\\B\\Tx", L"<strike><u><i><b>" + Font(L"x") + L"</b></i></u></strike>"},
         {L"\\B\\Ta\\B\\Tb", L"<b>" + Font(L"a") + L"</b>" + Font(L"b")},
         {L"\\C255\\Tx", Font(L"x", L"#ff0000")},
         {L"\\C0xFF8001\\Tx", Font(L"x", L"#0180ff")},
         {L"\\C-256\\Tx", Font(L"x", L"#ffffff")},
         {L"\\C0x7F000001\\Tx", Font(L"x", L"#017f00")},
         {L"\\Cred\\Tx", Font(L"x", L"#000000")},
         {L"\\S12\\Tx", Font(L"x", {}, L"12.0")},
         {L"\\S12+10\\Tx", Font(L"x", {}, L"12.5")},
         {L"\\S.259\\Tx", Font(L"x", {}, L"12.5")},
         {L"\\S12\\Sbig\\S.\\Tx", Font(L"x", {}, L"12.0")},
         {L"\\FA B' onclick='x\\Tx", Font(L"x", {}, L"9.0", L"A B&#039; onclick=&#039;x")},
         {L"\\FArial\\C255\\S20\\R\\Tx", Font(L"x")}});
}

TEST_F(RichText, ShowsBuiltInEmotionsAndLeavesOtherShortcutsAsText) {
  // The user's own emotion has a shortcut in the profile, and still "/mine" in a text stays text.
  profile->AddEmotion({L"mine.gif", L"/mine", L"Mine"});
  // A line break straight after an emotion gives no <br>.
  Check({{L"\\T/:)\r\n\\Tx",
          L"<IMG class=\"ImageStyle\" alt='smile&nbsp;Smiling&nbsp;face' "
          L"src=\"pic:emotion|smile\">" +
              Font(L"x")},
         {L"\\T/usr\\\\bin", Font(L"/usr\\bin")},
         {L"\\T/mine", Font(L"/mine")}});

  // With the service gone, a text without a slash still converts, since the service is asked only
  // when a shortcut may be present.
  core.Register(IEmotionService::kClsid, {});
  EXPECT_EQ(Convert(L"\\Tx"), Font(L"x"));
  EXPECT_THROW(Convert(L"\\T/:)"), _com_error);
}

TEST_F(RichText, ReadsPicturesAndTheirFields) {
  const CString named = Picture(L"custom", L"accelerator='/a' emotion-name='你好' alt='你好 /a' ");
  // An \R after a picture belongs to the picture, so the x after it stays red. The 4 before the
  // name covers two Chinese characters; a length of 999 takes what is there, and one that is no
  // number drops the name. A last field of 1 leaves out the play link.
  Check({{L"\\Pa.gif", Picture(L"picture")},
         {L"\\C255\\Pa.gif\\R\\Tx", Picture(L"picture") + Font(L"x", L"#ff0000")},
         {L"\\Pa.gif<2>/a<4>你好\\Tx", named + Font(L"x")},
         {L"\\Pa.gif\\R<2>/a<4>你好", named},
         {L"\\Pa.gif<2>/a<999>你好", named},
         {L"\\Pa.gif<2>/a<x>b", Picture(L"custom", L"accelerator='/a' ")},
         {L"\\Pa.gif\\T<3", Picture(L"picture") + Font(L"&lt;3")},
         {L"\\Pa.gif<2>/a<4>你好<1>x<2>i'<1>1", named + L"Flickmote：你好。"},
         {L"\\Pa.gif<2>/a<4>你好<1>x<2>i'",
          named + L"Flickmote：你好。<a event_flag='1' href='#MagicEmotionPlayi&#039;' "
                  L"name='&lt;2&gt;/a&lt;4&gt;你好&lt;1&gt;x&lt;2&gt;i&#039;'>点此播放</a>"}});
}

TEST_F(RichText, WritesLinks) {
  // A \L without a dollar sign gives nothing. In \E the keys ignore case, both ? and & part the
  // fields, the last `text` wins, and a value keeps any further equals sign, so Href=h=1 gives
  // "h=1".
  Check({{L"\\Lhttp://a/\"$a <b\\Tx", L"<a href=\"http://a/&quot;\">a&nbsp;&lt;b</a>" + Font(L"x")},
         {L"\\La$1\\Lb$2", L"<a href=\"a\">1</a><a href=\"b\">2</a>"},
         {L"\\Lno dollar\\Tx", Font(L"x")},
         {L"\\ETYPE=HyperLink&text=old?Href=h=1&text=t", L"<a href=\"h=1\">t</a>"},
         {L"\\Etype=hyperlink", L"<a href=\"\"></a>"},
         {L"\\Etype=image&href=h\\E", L""}});
}

TEST_F(RichText, OutputGrowsOnlyInProportionToTheBody) {
  constexpr int kCodes = 2000;
  const auto repeated = [](const CString& code) {
    CString codes;
    for (int count = 0; count < kCodes; ++count) codes += code;
    return codes;
  };
  // The first body has many link codes before a single dollar sign. In the second, a face of 8000
  // characters meets 2000 runs: writing it for each would take 16 million characters, far above
  // the limit of about 1.2 million for its 12002.
  for (const CString& body : {CString(repeated(L"\\L") + L"$x"),
                              CString(L"\\F" + repeated(L"face") + repeated(L"\\T"))}) {
    EXPECT_LT(Convert(body).size(), body.size() * 100);
  }
}

// Every '<' begins one of the converter's own tags, and none has an attribute of the sender's.
testing::AssertionResult HasOnlyOwnMarkup(const CString& html) {
  // Each name stands between spaces and is looked up with a space on both sides, so part of a name
  // does not match. An empty name, as after a stray "< ", does not match either.
  static const CString kKnown =
      L" b /b i /i u /u strike /strike br /font /a font face color style a href class event_flag "
      L"name img IMG alt src title id accelerator emotion-name ";
  for (auto at = html.find(L'<'); at != CString::npos; at = html.find(L'<', at)) {
    // Goes through the words of one tag, first its name and then its attributes, up to the closing
    // bracket.
    for (++at; html[at] != L'>'; at = html.find_first_not_of(L' ', at)) {
      const auto end = html.find_first_of(L" =>", at);
      if (!kKnown.Contains(L' ' + html.substr(at, end - at) + L' ')) {
        return testing::AssertionFailure() << html.Utf8();
      }
      at = end;
      if (html[at] != L'=') continue;
      const wchar_t quote = html[at + 1];
      // A quoted value is skipped as a whole, so a bracket or space inside it is not taken for
      // markup. A value without quotes ends at the next space.
      at = quote == L'"' || quote == L'\'' ? html.find(quote, at + 2) + 1 : html.find(L' ', at);
    }
  }
  return testing::AssertionSuccess();
}

TEST_F(RichText, ArbitraryBodiesGiveOnlyItsOwnMarkup) {
  // Codes, separators, quotes and numbers too large for an integer, cut so that joining them forms
  // nested, broken and unfinished codes.
  const CString pieces[] = {L"\\",
                            L"\\\\",
                            L"\\B",
                            L"\\C",
                            L"\\F",
                            L"\\S",
                            L"\\R",
                            L"\\T",
                            L"\\T/",
                            L"\\T/:)",
                            L"\\P",
                            L"\\L",
                            L"\\E",
                            L"$",
                            L"<",
                            L">",
                            L"<1>",
                            L"<3>",
                            L"'",
                            L"\"",
                            L" ",
                            L".",
                            L"+",
                            L"-",
                            L"&",
                            L"=",
                            L"%s",
                            L"0x",
                            L"好",
                            L"2147483647",
                            L"99999999999999999999",
                            L"<99999999999999999999>",
                            L"type=hyperlink&href=",
                            L"www.a",
                            L"http://item.velmar.example/"};
  // The fixed seed gives the same bodies in each run, so a failure can be repeated.
  std::mt19937 random(1);
  for (int round = 0; round < 30'000; ++round) {
    CString body;
    for (auto length = random() % 24; length > 0; --length) {
      if (random() % 8) {
        body += pieces[random() % std::size(pieces)];
      } else {
        // Also what is no character: surrogates, and values beyond Unicode.
        body += static_cast<wchar_t>(random() >> random() % 32);
      }
    }
    ASSERT_TRUE(HasOnlyOwnMarkup(Convert(body))) << body.Utf8();
  }
}

}  // namespace
