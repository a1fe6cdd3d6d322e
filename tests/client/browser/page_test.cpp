// What the page shows, and what the component can read back from it.
#include <QClipboard>
#include <QGuiApplication>

#include "view_fixture.h"

namespace {

using testing::ElementsAre;

using Page = ViewTest;

// The ids run from m0 to m49 for a count of 50, and the tests below ask for the first and last by
// name.
std::vector<Message> Many(int count) {
  std::vector<Message> messages;
  for (int i = 0; i < count; ++i) messages.push_back({Format(L"m%d", i)});
  return messages;
}

// Builds a script that is true only if the whole entry is within the window's height. The id is
// pasted in as it is, so it must not contain a quote.
QString InSight(const QString& id) {
  return "(({top, bottom}) => top >= 0 && bottom <= innerHeight)(GetMsgById('" + id +
         "').getBoundingClientRect())";
}

TEST_F(Page, TellsSendersApartAndInsertsNamesAsText) {
  // An empty name continues the block before it, so the second message shows none. The names and
  // dates contain markup that must appear letter by letter.
  Show({{L"1", L"one", L"<i>Ann</i>", true, L"<b>Monday</b>"},
        {L"2", L"two", L"", true, L"<b>Monday</b>"},
        {L"3", L"three", L"", true, L"Tuesday"},
        {L"4", L"four", L"Me", false, L"Tuesday"}});
  AppendFile(L"5", L"\\home\\<img src=x>.txt");

  EXPECT_THAT(Each("summary"), ElementsAre("<b>Monday</b>", "Tuesday"));
  // A block that runs over into the next day says there again whose it is.
  EXPECT_THAT(Each(".entry:not(.continued) .name"),
              ElementsAre("<i>Ann</i>", "<i>Ann</i>", "Me", "Received from Ann"));
  EXPECT_THAT(Each(".own .body"), ElementsAre("four"));
  EXPECT_THAT(Each(".file-name"), ElementsAre("<img src=x>.txt"));
}

TEST_F(Page, SaysWhenThereAreNoMessages) {
  Show({});
  // ToBool may hold no value, and the comparison then fails for true and for false alike.
  EXPECT_EQ(Ask(L"IsContentEmpty").ToBool(), true);
  EXPECT_TRUE(Evaluate("document.body.innerText").toString().contains("No messages here"));

  Show({{L"1"}});
  EXPECT_EQ(Ask(L"IsContentEmpty").ToBool(), false);
  EXPECT_FALSE(Evaluate("document.body.innerText").toString().contains("No messages here"));
}

TEST_F(Page, KeepsFormattingButSetsTheDefaultFontInItsOwn) {
  Show({{L"1",
         L"<font face='宋体' color='' style='font-size:9.0pt;'>a&nbsp;b&nbsp;&nbsp;c</font>"
         L"<b><font face='Courier New' color='#ff0000' style='font-size:18.0pt;'>d</font></b>"}});
  // The sizes grow with the page's own default: 9pt is shown as 14px and 18pt as 28px, where plain
  // CSS would give 12px and 24px. Only the first text has the default font and no colour, so it
  // takes both from the page.
  EXPECT_THAT(Each("font",
                   "(({fontSize, fontWeight, color, fontFamily}) => [fontSize, fontWeight, "
                   "color, fontFamily.split(',')[0]])(getComputedStyle(e))"),
              ElementsAre("14px,400,rgb(31, 39, 51),\"Noto Sans\"",
                          "28px,700,rgb(255, 0, 0),\"Courier New\""));
  // Lines can break between words, and a run of spaces keeps its width.
  EXPECT_EQ(Each("font")[0], "a b\u00a0 c");
}

TEST_F(Page, HandsOutTheLinksAndPicturesOfAnEntry) {
  // The address pic:custom|abc.png has to lead to this file in its subfolder; the width of 30
  // tells it from the spare one with 40.
  WritePicture(folder_.Path() / "images/ab/abc.png", 30);
  const CString spare = WritePicture(folder_.Path() / "spare.png", 40);
  const auto entry = Append({L"1",
                             L"<A href='http://example.com/?a&amp;b'>web</A>"
                             L"<a href='#MagicEmotionPlay7' name='&lt;2&gt;ab'>play</a>"
                             L"<IMG src='pic:custom|abc.png' accelerator='/:a' "
                             L"emotion-name='x:y'><img src='pic:picture|no'>"});

  CComPtr<IHTMLElementCollection> all, links;
  CComPtr<IHTMLElement> web, play, custom, missing;
  entry->get_all(all);
  // One tag is written in capitals and one in small letters, and both must be found.
  all->tags(L"A", links);
  links->item(0, web);
  links->item(1, play);
  // One past the end is an error, and not an empty element with a success code.
  EXPECT_EQ(links->item(2, custom), E_INVALIDARG);
  const auto pictures = Ask(L"GetImages", {entry}).ToObject<IHTMLElementCollection>();
  pictures->item(0, custom);
  pictures->item(1, missing);

  const auto attribute = [](const CComPtr<IHTMLElement>& element, const CString& name) {
    VARIANT value;
    element->getAttribute(name, value);
    return *value.ToString();
  };
  // Entities are decoded, but a picture's src is handed out as the message has it, not as the
  // address it was loaded from.
  EXPECT_EQ(attribute(web, L"href"), CString(L"http://example.com/?a&b"));
  EXPECT_EQ(attribute(play, L"name"), CString(L"<2>ab"));
  EXPECT_EQ(attribute(custom, L"src"), CString(L"pic:custom|abc.png"));
  EXPECT_EQ(attribute(custom, L"accelerator"), CString(L"/:a"));
  EXPECT_EQ(attribute(custom, L"emotion-name"), CString(L"x:y"));
  // The conversion must fail for the wrong kind of element, as that is how a caller tells a link
  // from a picture.
  EXPECT_FALSE(web.As<IHTMLImgElement>());
  EXPECT_FALSE(custom.As<IHTMLAnchorElement>());

  // A link class on the second would make the window prompt instead of play.
  EXPECT_EQ(Ask(L"InsertSafeUrlImage", {1, web, true}).ToBool(), true);
  EXPECT_EQ(Ask(L"InsertSafeUrlImage", {2, play, true}).ToBool(), false);
  EXPECT_THAT(Each(".body a", "e.className"), ElementsAre("UnsafeUrl", ""));

  // Waits until loading has failed, so that put_src is tried on a picture already marked as
  // missing. The new picture must lose that mark, or the list of widths would leave it out.
  ASSERT_TRUE(WaitForPage("document.images[1].hasAttribute('data-missing')"));
  missing.As<IHTMLImgElement>()->put_src(spare);
  ASSERT_TRUE(WaitForPage("[...document.images].every((e) => e.complete)"));
  EXPECT_THAT(Each("img:not([data-missing])", "e.naturalWidth"), ElementsAre("30", "40"));

  Call(L"ClearContent");
  CString className;
  // An element held by the caller outlives its entry, and must then fail instead of answering with
  // old data.
  EXPECT_TRUE(FAILED(web->get_className(className)));
}

TEST_F(Page, WithholdsPicturesButNotEmotions) {
  Show({{L"1", L"<img src='pic:emotion|smile'><img src='pic:picture|a'><img src='pic:custom|b'>"}});
  Call(L"NotDisplayImages", {static_cast<IUnknown*>(nullptr)});
  // The withheld pictures are gone from the page, not just hidden, since the query would find
  // hidden ones too.
  EXPECT_THAT(Each("img", "e.getAttribute('src')"), ElementsAre("pic:emotion|smile"));
}

TEST_F(Page, FoldsDatesAndUnfoldsTheOneThatIsLookedFor) {
  // The second id contains a quote and a bracket, which would break a selector if it were pasted
  // in unescaped.
  Show({{.id = L"1", .title = L"Monday"}, {.id = L"2\"]", .title = L"Tuesday"}});
  // First whether all dates are folded, then whether all are open. With one of each, both are
  // false.
  const auto upAndDown = [&] {
    return std::pair(*Ask(L"IsDateAllUp").ToBool(), *Ask(L"IsDateAllDown").ToBool());
  };
  EXPECT_EQ(upAndDown(), std::pair(false, true));
  Call(L"DateAllUp");
  EXPECT_EQ(upAndDown(), std::pair(true, false));
  Call(L"EnsureMsgVisible", {L"2\"]", L"Msg_"});
  EXPECT_THAT(Each(".group", "e.open"), ElementsAre("false", "true"));
  EXPECT_EQ(upAndDown(), std::pair(false, false));
  // Clicks the first summary, Monday, the one still folded.
  Click("summary");
  EXPECT_EQ(upAndDown(), std::pair(false, true));
}

TEST_F(Page, OpensAConversationAtItsEndAndHitsAtTheTop) {
  Show(Many(50));
  EXPECT_TRUE(WaitForPage(InSight("m49")));

  Call(L"ClearContent");
  for (const Message& message : Many(50)) {
    // The last argument marks the entry as a hit, and that keeps the page at its top while more
    // are added below.
    Call(L"ShowMsgHeadOperation", {Append(message), message.id, L"", false, L"", L"", true});
  }
  AppendFile(L"file", L"\\a.txt");
  EXPECT_TRUE(WaitForPage(InSight("m0")));

  Call(L"EnsureMsgVisible", {L"file", L"Msg_"});
  EXPECT_TRUE(WaitForPage(InSight("file")));
}

TEST_F(Page, HighlightsAKeywordInTheBodyOnly) {
  const struct {
    const wchar_t* html;
    const wchar_t* keyword;
    QStringList marks;
  } kCases[] = {
      {L"Ann and ANN", L"ann", {"Ann", "ANN"}},
      {L"green&nbsp;t<b>ea</b>, green tea", L"green tea", {"green t", "ea", "green tea"}},
      {L"1+1 (a.b) axb", L"(a.b)", {"(a.b)"}},
      {L"明天开会吗", L"开会", {"开会"}},
      {L"<a href='http://href.example'>&lt;b&gt;</a>", L"href", {}},
  };
  for (const auto& [html, keyword, marks] : kCases) {
    // The same text twice, with only the first entry passed as pElement: a mark in the second
    // would double the list.
    Show({{L"1", html}, {L"2", html}});
    const QStringList before = Each(".body");
    // The colour has red in its lowest byte: 0xCCFF is red 0xFF, green 0xCC and blue 0, hence
    // rgb(255, 204, 0).
    Command(UICommand::kBrowserHighlight, {{L"bszKey", keyword},
                                           {L"BackgroundColor", 0xCCFF},
                                           {L"pElement", Ask(L"GetMsgById", {L"1"})}});
    // Case is ignored, and dots and brackets are taken literally. A hit that crosses a tag is
    // marked in parts, "green t" and "ea". An attribute is never searched, so "href" finds
    // nothing.
    EXPECT_EQ(Each("mark"), marks);
    // Marking must not change the text itself.
    EXPECT_EQ(Each(".body"), before);
    EXPECT_THAT(Each("mark", "e.style.backgroundColor"), testing::Each("rgb(255, 204, 0)"));
  }
}

TEST_F(Page, FindsFileRecordsBothWays) {
  Call(L"ClearContent");
  AppendFile(L"file", L"\\a.txt");
  Append({L"message"});
  // A file can be looked up as a record and as a message, but a message is no file record.
  EXPECT_TRUE(Ask(L"GetFileRecordById", {L"message"}).IsEmpty());
  EXPECT_FALSE(Ask(L"GetFileRecordById", {L"file"}).IsEmpty());
  EXPECT_FALSE(Ask(L"GetMsgById", {L"file"}).IsEmpty());
  Call(L"ClearContent");
  EXPECT_TRUE(Ask(L"GetMsgById", {L"message"}).IsEmpty());
}

TEST_F(Page, CopiesTheSelectionWithoutItsControls) {
  Show({{L"1", L"good&nbsp;&nbsp;morning"}});
  QGuiApplication::clipboard()->setText("before");
  // With nothing selected the command does nothing, and what another program put on the clipboard
  // stays.
  EXPECT_EQ(Command(UICommand::kBrowserCopy), S_FALSE);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

  Command(UICommand::kBrowserSelectAll);
  EXPECT_EQ(Command(UICommand::kBrowserCopy), S_OK);
  // Sender, time and text, but no labels of buttons. The two &nbsp; arrive as ordinary spaces, and
  // blank lines are not compared.
  EXPECT_THAT(QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts),
              ElementsAre("Ann", "12:00:00", "good  morning"));

  Command(UICommand::kBrowserClearSelection);
  EXPECT_EQ(Command(UICommand::kBrowserCopy), S_FALSE);
}

}  // namespace
