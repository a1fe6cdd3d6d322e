// What the real engine shows for the records that the page builder is given.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QWebEngineView>
#include <csignal>
#include <limits>

#include "client/api/media.h"
#include "client/panelkit/component.h"
#include "platform/calendar.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"
#include "rendering/browser_helper.h"
#include "tests/support/window/window_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ui_test::InPage;

constexpr wchar_t kAlice[] = L"cnvelmaralice";

using Fields = std::initializer_list<std::pair<const wchar_t*, decltype(XParamNode::value)>>;

// The result is in seconds, so a test can add to it: March(2, 11) + 61 is 11:01:01 on 2 March.
std::int64_t March(int day, int hour = 10) { return CTime(2020, 3, day, hour, 0, 0).GetTime(); }

// An expression of `e` for each element that the selector finds.
QStringList Each(const QString& selector, const QString& expression = "e.textContent") {
  // The template string turns each result into text, so numbers and booleans are compared as "3"
  // or "true". The selector stands between single quotes and so must not contain one.
  return InPage(QString("[...document.querySelectorAll('%1')].map((e) => `${%2}`)")
                    .arg(selector, expression))
      .toStringList();
}

// Keeps the list of records that a test fills and a helper bound to the browser control of an open
// window. Show and SavedPage both draw the whole list again, so a test can add records and show
// the page once more.
class RenderedPage : public WindowTest {
 protected:
  void SetUp() override {
    AddPartners();
    Open();
    // The control can be found only once Open has built the window, so the helper is made last.
    helper.emplace(panelkit::ComponentOf(ui_test::FindControl("ID_ANNALEX_LONELYPAGE_BROWSER")),
                   Window().get());
  }
  void TearDown() override {
    // The helper holds a pointer to the window, so it has to go before the base class takes the
    // window down.
    helper.reset();
    WindowTest::TearDown();
  }

  MsgListRecord& Put(const CString& type, const CString& body, const CString& uid = kAlice) {
    // The id is the record's place in the list, counted from 1, and appears in the page as
    // data-id. Tests that expect "3" mean the third record put.
    MsgListRecord record{Message(type, uid, std::to_wstring(records.size() + 1))};
    record.nick = L"Alice";
    record.dtime = March(1);
    record.content = record.contentex = body;
    // Callers finish with the returned reference before they put the next record, since a growing
    // list may move its records.
    return records.emplace_back(record);
  }

  MsgListRecord& PutTransfer(Fields fields) {
    // A transfer travels as the saved text of a parameter tree whose fields lie directly under the
    // root. A field that a test leaves out is absent from the text, not zero.
    const auto transfer = CreateXParam();
    for (const auto& [key, value] : fields) transfer->Root().Append(key, value);
    return Put(L"FM", transfer->SaveText());
  }

  void Show(const PageOptions& options = {}) {
    // Without this the entries of an earlier Show would stay on the page and be counted again.
    helper->ClearContent();
    ASSERT_EQ(helper->ShowMsg(records, options), S_OK);
  }

  // The records as a saved ".mht" holds them: the page, its archive's first part.
  QByteArray SavedPage() {
    helper->ClearContent();
    EXPECT_EQ(helper->ShowExportPage(records, 0), S_OK);
    const auto path = files.Path() / "page.mht";
    EXPECT_EQ(helper->RemoveCheckboxAndLink(FromNativePath(path)), S_OK);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Blank lines part the archive's headers, the first part's headers and its body, so the body
    // is field 2. Base64 has no hyphen, so the first "--" after it is the boundary.
    const QString part = QString(file.readAll()).section("\r\n\r\n", 2).section("--", 0, 0);
    return QByteArray::fromBase64(part.toLatin1());
  }

  std::optional<HisBrowserHelper> helper;
  MsgList records;
};

TEST_F(RenderedPage, ShowsEachKindOfMessage) {
  // Each of these types reads the body as rich text, where \T starts a run, so the <i> is shown as
  // typed.
  for (const wchar_t* type : {L"IM", L"IBM", L"OM", L"OBM", L"MM", L"GM"}) Put(type, L"\\T<i>");
  // A false bsend marks the user's own message: its entry has the class "own" where the others
  // have "partner".
  Put(L"IM", L"\\Tmine").bsend = false;
  Put(L"ARM", L"\\Taway");
  Put(L"GM", L"<b>junk</b>");
  for (const wchar_t* type : {L"OTM", L"ATOM", L"BM"}) Put(type, L"\\Tnotice");
  Put(L"SM", L"<b>html</b>");
  // With contenttype 1 the tags are shown as text, while the SM record above, which leaves it
  // unset, has its body read as HTML.
  Put(L"SSM", L"<b>text</b>").contenttype = 1;
  Put(L"RM", L"<b>report</b>");
  // Flag 4 goes with the tribe's name and number in the header, here "Alice Tribe-Hikers(1001)".
  Put(L"TM", L"\\Trich", L"1001").flag = 4;
  Put(L"TTM", L"<b>plain</b>", L"multi-1").contenttype = 0;
  MsgListRecord& joined = Put(L"TM", L"<b>Bob</b> joined", L"1001");
  joined.contenttype = 0;
  // Without a sender the tribe's message is shown as coming from System, and its tags are read as
  // HTML.
  joined.fromuid.clear();
  // A tribe message with no text gives no entry, so twenty records make nineteen entries.
  Put(L"TM", L"", L"1001");
  // A transfer's type is in capitals.
  Put(L"fm", L"<b>lower</b> case");
  Show();

  // The second class tells the side of an entry. textContent gives the characters that a reader
  // sees, so an escaped tag appears here as <i>.
  EXPECT_THAT(
      Each(".entry",
           "[e.classList[1], e.querySelector('.name').textContent, "
           "e.querySelector('.body').textContent].join('|')"),
      ElementsAre("partner|Alice|<i>", "partner|Alice|<i>", "partner|Alice|<i>",
                  "partner|Alice|<i>", "partner|Alice|<i>", "partner|Alice|<i>", "own|Alice|mine",
                  "partner|Alice|[Automatic reply] away", "partner|Alice|junk",
                  "notice|System|notice", "notice|System|notice", "notice|System|notice",
                  "partner|Alice|html", "partner|Alice|<b>text</b>", "partner|Alice|report",
                  "partner|Alice Tribe-Hikers(1001)|rich", "partner|Alice|<b>plain</b>",
                  "partner|System|Bob joined", "partner|Alice|lower case"));
  EXPECT_EQ(Each("time").value(0), "2020-03-01 10:00:00");
}

TEST_F(RenderedPage, ShowsTransfersWithNativePaths) {
  // 1536 bytes are 1.50KB. From 10:00:00 on 1 March to 11:01:01 on 2 March is 25 hours and more,
  // but the whole day drops out and the page says 01:01:01. With no direction given, the file
  // counts as sent.
  PutTransfer({{L"file_full_path_", L"\\home\\me\\<a>.txt"},
               {L"contact_id_", kAlice},
               {L"file_size_", 1536},
               {L"transmission_begin_", March(1)},
               {L"transmission_end_", March(2, 11) + 61},
               {L"offline_file_", 1}});
  // No size and no end are given, which the page shows as 0B and 00:00:00. The contact is unknown,
  // so its id stands in for a name.
  PutTransfer({{L"file_full_path_", L"\\photos"},
               {L"contact_id_", L"cnvelmarnobody"},
               {L"transmission_direction_", 1},
               {L"transmission_begin_", March(1)},
               {L"is_folder_", 1},
               {L"success_counts_", 3},
               {L"failed_counts_", 2}});
  Show();

  EXPECT_THAT(Each(".name, .file-name, .facts, .state"),
              ElementsAre("Sent to Alice", "<a>.txt", "1.50KB · took 01:01:01 · offline file", "",
                          "Received from cnvelmarnobody", "photos", "0B · took 00:00:00",
                          "3 received, 2 failed."));
  // Each transfer has two links, one for the file or folder itself and one for the folder around
  // it. The parent of /photos is the root.
  EXPECT_THAT(Each(".transfer a", "e.name"),
              ElementsAre("/home/me/<a>.txt", "/home/me", "/photos", "/"));
}

TEST_F(RenderedPage, ABadRecordCostsNoOtherEntry) {
  // An empty factory takes the emotion service away, so the conversion of a text that needs it,
  // such as "/:)", fails.
  GetCore().Register(IEmotionService::kClsid, {});
  // The text of a broken transfer cannot be parsed, so the entry falls back on `content`.
  Put(L"FM", L"not a transfer").content = L"<report>.pdf";
  Put(L"IM", L"\\Twhen?").dtime = std::numeric_limits<std::int64_t>::max();
  Put(L"IM", L"\\T/:)").content = L"/:)";
  Put(L"IM", L"\\Tlast");
  for (const bool byDate : {false, true}) {
    Show({.byDate = byDate});
    // The order is left open, because grouping by date may move the record with the impossible
    // time.
    EXPECT_THAT(Each(".body"),
                testing::UnorderedElementsAre("<report>.pdf", "when?", "/:)", "last"));
    // One line comes from the transfer and one from the three chat records. Take empties the log,
    // so each round is judged on its own.
    EXPECT_THAT(log->Take(), ElementsAre(HasSubstr("HisBrowserHelper::AppendFileRecord"),
                                         HasSubstr("HisBrowserHelper::AppendMsg")));
  }
}

TEST_F(RenderedPage, AMessageWhoseRichTextIsEmptyShowsItsPlainText) {
  Put(L"IM", L"").content = L"<plain> chat";
  MsgListRecord& tribe = Put(L"TM", L"", L"1001");
  tribe.content = L"tribe text";
  tribe.flag = 4;
  Put(L"TTM", L"", L"multi-1").content = L"multi text";
  // With no text at all a group's message is still left out.
  Put(L"TTM", L"", L"multi-1");
  // All four records are marked as rich text, so the plain text that appears can only come from
  // the fallback to `content`.
  for (MsgListRecord& record : records) record.contenttype = 1;
  Show();

  EXPECT_THAT(Each(".body"), ElementsAre("<plain> chat", "tribe text", "multi text"));
  // Falling back on the plain text is an ordinary case and leaves no error in the log.
  EXPECT_THAT(log->Take(), testing::IsEmpty());
}

TEST_F(RenderedPage, AnEntryThatThePageDoesNotTakeEndsThePageAndTheExport) {
  Put(L"IM", L"\\Tfirst");
  Put(L"IM", L"\\Tsecond");
  helper->GetBrowser()->Destroy();
  // The page may still take entries for a moment after Destroy, so the call is repeated until it
  // fails.
  ASSERT_TRUE(ui_test::WaitFor([&] { return FAILED(helper->ShowMsg(records, {})); }));
  // There are two records but one AppendMsg line: the first failure ends the run, and the second
  // record is not tried.
  EXPECT_THAT(log->Take(), ElementsAre(HasSubstr("HisBrowserHelper::AppendMsg"),
                                       HasSubstr("HisBrowserHelper::ShowMsg")));
  EXPECT_TRUE(FAILED(helper->ShowExportPage(records, 0)));
  EXPECT_THAT(log->Take(), ElementsAre(HasSubstr("HisBrowserHelper::AppendMsg")));
}

TEST_F(RenderedPage, APageWhoseRendererDiesShowsHowToGetTheMessagesBack) {
  Put(L"IM", L"\\Twww.velmar.example");
  Put(L"IM", L"\\Tsecond");
  Show();
  QWebEngineView* engine =
      ui_test::FindControl("ID_ANNALEX_LONELYPAGE_BROWSER")->findChild<QWebEngineView*>();
  // The test must stop here if there is no renderer, because kill with a pid of 0 would signal the
  // test's own process group.
  ASSERT_GT(engine->page()->renderProcessPid(), 0);
  kill(pid_t(engine->page()->renderProcessPid()), SIGKILL);

  helper->ClearContent();
  // The first call after the renderer's death has to report failure, so that the caller does not
  // take the messages for shown.
  EXPECT_TRUE(FAILED(helper->ShowMsg(records, {})));
  EXPECT_THAT(log->Take(), ElementsAre(HasSubstr("HisBrowserHelper::AppendMsg"),
                                       HasSubstr("HisBrowserHelper::ShowMsg")));
  // The page is loaded again, and says why the messages have gone: a hidden view would say nothing.
  ASSERT_TRUE(ui_test::WaitFor([&] { return !engine->page()->isLoading(); }));
  EXPECT_TRUE(CUICallHelper(helper->GetBrowser()).get_Visible());
  // The note appears some time after the page has loaded, so the test waits for its button.
  EXPECT_TRUE(ui_test::WaitFor([] { return Each(".note button").size() == 1; }));
}

TEST_F(RenderedPage, ShowsPicturesAndAPlaceholderForAMissingOne) {
  std::filesystem::create_directories(folder.Path() / "images");
  // At 900 pixels the picture is wider than the 550 that the page allows, so the check of the
  // width below has something to prove.
  QImage picture(900, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  picture.save((folder.Path() / "images/wide.png").c_str());
  // This body gives five images: an emotion, wide.png as a picture and as a custom emotion, a
  // missing file and a name that leaves the folder. With the two of the next record that makes
  // seven.
  Put(L"IM", L"\\T/:)\\Pwide.png\\R\\Pwide.png<2>/w\\R\\Pnone.png\\R\\P../history.db");
  // A sender's own HTML may write the address otherwise.
  Put(L"SM", L"<img src='PIC:picture&#124;wide.png'><img src='pic:pict&#x75;re&verbar;none.png'>");
  Show();

  ASSERT_TRUE(ui_test::WaitFor([] { return Each("img", "e.complete").count("true") == 7; }));
  // A failed image is also "complete", so only a natural width above zero shows that something was
  // drawn. The placeholder has to load too.
  EXPECT_THAT(Each("img", "e.naturalWidth > 0 && e.width <= 550"), testing::Each(QString("true")));
  EXPECT_THAT(Each("img", "e.src.includes('decline_recv_image')"),
              ElementsAre("false", "false", "false", "true", "true", "false", "true"));
  helper->NotDisplayImages();
  // Only the emotion remains. Its alt text begins with its name, so five characters are enough to
  // know it.
  EXPECT_THAT(Each("img", "e.alt.slice(0, 5)"), ElementsAre("smile"));
}

TEST_F(RenderedPage, MarksEachWebLinkWithItsSafety) {
  // This record gives the first four links: a known site, a host hidden behind a known name and an
  // @, the play link of an animated emotion, which has no class, and a link to a host that is not
  // known.
  Put(L"IM",
      L"\\Twww.velmar.example http://velmar.example@evil.example\\Pa.gif<0><1>n<1>a<1>b"
      L"\\Lhttp://other.example$other");
  Put(L"BM", L"\\Thttp://me@evil.example");
  // A sender cannot have the check pass over the links that follow.
  Put(L"SM",
      L"<a IsCheckSafe='False' href='https://ok.example/'>ok</a> "
      L"<a href='https://bank.example@evil.example/'>https://bank.example/</a>");
  Show();
  // What stands before the @ decides: "velmar.example" and "bank.example" look like hosts and make
  // the link unsafe, while "me" does not and leaves it unknown.
  EXPECT_THAT(Each(".body a", "e.className"),
              ElementsAre("FriendlyUrl", "UnsafeUrl", "", "UnknownUrl", "UnknownUrl", "UnknownUrl",
                          "UnsafeUrl"));
}

TEST_F(RenderedPage, GroupsByDateAndFoldsTheGroups) {
  Show({.byDate = true, .headText = GetWebResourceText(kAlice)});
  EXPECT_THAT(Each(".head"), ElementsAre("Site: Velmar"));
  // With no groups on the page, "all folded" and "all unfolded" are both true.
  EXPECT_TRUE(helper->IsContentEmpty() && helper->IsDateAllUp() && helper->IsDateAllDown());

  // The later day is put first, so the expected order shows that the groups are sorted by date.
  Put(L"IM", L"\\Tword").dtime = March(2);
  Put(L"IM", L"\\Tword").dtime = March(1, 12);
  Put(L"IM", L"\\Tword").dtime = March(1, 13);
  // This record would match the keyword, so it is the filter on the uid that keeps it out.
  Put(L"IM", L"\\Tfiltered out", L"cnvelmarbob").flag = 5;
  Show({.byDate = true, .mergeSpan = -1, .keyword = L"word", .uidFilter = kAlice});
  EXPECT_THAT(Each("summary, time"), ElementsAre("Date: 2020-03-01", "12:00:00", "13:00:00",
                                                 "Date: 2020-03-02", "10:00:00"));
  // Record 3 comes an hour after record 2 and still continues its block, so a span of -1 sets no
  // limit in time.
  EXPECT_THAT(Each(".continued", "e.dataset.id"), ElementsAre("3"));
  // A keyword alone marks nothing; marks come with a result list, as the next test shows.
  EXPECT_THAT(Each("mark"), testing::IsEmpty());

  helper->DateAllUp();
  EXPECT_TRUE(helper->IsDateAllUp() && !helper->IsDateAllDown());
  helper->DateAllDown();
  EXPECT_TRUE(!helper->IsDateAllUp() && helper->IsDateAllDown());

  // A message that the filter leaves out counts for the name of the block, not for its chat type.
  Put(L"IM", L"\\Tword");
  Show({.mergeSpan = -1, .uidFilter = kAlice});
  // Without date groups record 2 continues record 1, though they are from different days, and
  // record 5 continues record 3 across the one left out.
  EXPECT_THAT(Each(".continued", "e.dataset.id"), ElementsAre("2", "3", "5"));
}

TEST_F(RenderedPage, TitlesAndHighlightsHitsAndOffersTheirSenders) {
  Put(L"IM", L"\\Tgreen tea").groups = L"Friends";
  Put(L"IM", L"\\TTea!").bsend = false;
  PutTransfer({{L"file_full_path_", L"\\tea.txt"}, {L"transmission_direction_", 1}});
  // This text does not hold the keyword, yet its entry is shown: the page marks hits but does not
  // select records by the keyword.
  Put(L"TM", L"\\Tno", L"1001");
  Show({.resultList = true, .keyword = L"tea"});

  EXPECT_THAT(Each("summary"), ElementsAre("All contacts - Friends - Alice", "Tribes - Hikers"));
  // The search ignores case and each mark keeps the case of the text. The third hit lies in a
  // file's name.
  EXPECT_THAT(Each("mark"), ElementsAre("tea", "Tea", "tea"));
  // Entries from a partner carry the uid, the user's own and the tribe's do not. The transfer
  // names no contact, so its uid comes from the record.
  EXPECT_THAT(Each(".entry", "e.dataset.uid ?? ''"),
              ElementsAre("cnvelmaralice", "", "cnvelmaralice", ""));
  EXPECT_EQ(Each(".context").size(), 4);

  Show({.resultList = true, .contactCondition = true});
  EXPECT_THAT(Each("summary, mark"), testing::IsEmpty());
  // Marks the word in the entry with this id, after the page has been built; here it is the
  // extension of tea.txt.
  EXPECT_EQ(helper->HighLight(L"3", L"txt"), S_OK);
  EXPECT_THAT(Each("mark"), ElementsAre("txt"));
}

TEST_F(RenderedPage, ShowsEachNameThatOthersChoseOnItsOwn) {
  // U+202E turns the text after it around, so the name looks as if it ended in "exe.jpg".
  constexpr wchar_t kSpoof[] = L"Ann \u202Egpj.exe";
  GetProfile().AddContact({.uid = L"cnvelmarspoof", .name = kSpoof, .groupId = 1});
  GetProfile().AddTribe({.id = L"1003", .name = L"Club \u202Egpj.exe"});
  for (int i = 0; i < 2; ++i) Put(L"IM", L"\\Thi", L"cnvelmarspoof").nick = kSpoof;
  Put(L"TM", L"\\Tyo", L"1003").flag = 4;
  PutTransfer({{L"file_full_path_", L"\\in\\x \u202Egpj.exe"},
               {L"contact_id_", L"cnvelmarspoof"},
               {L"transmission_direction_", 1}});
  Show({.resultList = true});

  const QString spoof = QString::fromWCharArray(kSpoof);
  const QString club = QString::fromWCharArray(L"Club \u202Egpj.exe");
  // Titles and headers each set a name in a bdi element of its own. The last title says Alice,
  // from the record's uid, while the header below it names the transfer's contact.
  EXPECT_THAT(Each("summary bdi, .name bdi"),
              ElementsAre(spoof, spoof, spoof, club, "Alice", club, "Alice", spoof));
  EXPECT_THAT(Each(".name"), ElementsAre(spoof, spoof, "Alice Tribe-" + club + "(1003)",
                                         "Received from " + spoof));
  // Its controls are shown, so that it ends with its extension; what is opened is the name itself.
  EXPECT_THAT(Each(".file-name", "[e.dir, e.textContent, e.title].join('|')"),
              ElementsAre("ltr|x <RLO>gpj.exe|/in/x <RLO>gpj.exe"));
  // The link keeps the name with its real U+202E, since the opened path must match the file on
  // disk.
  EXPECT_EQ(Each(".file a", "e.name.endsWith('x \\u202Egpj.exe')").value(0), "true");
  // A title is laid out as one text, whatever it holds.
  EXPECT_THAT(Each("summary", "e.childElementCount"), testing::Each(QString("1")));
  // The marks that set the names apart are the program's, and never reach the text of the page.
  const QString marks = "e.textContent.search(/[\\u2066-\\u2069]/)";
  EXPECT_THAT(Each("body", marks), ElementsAre("-1"));

  const QByteArray saved = SavedPage();
  // Finding the name also shows that the file was read, because SavedPage gives an empty array
  // when it cannot open it, and the next check would then pass for nothing.
  EXPECT_TRUE(saved.contains(spoof.toUtf8()));
  EXPECT_FALSE(saved.contains("\u2068") || saved.contains("\u2069"));
}

// Whether the pieces of each element that the selector finds are shown in their order, and the
// characters of its last text in theirs: what a name turns around is no longer than the name.
QStringList InOrder(const QString& selector) {
  // Compares the left edges of what is drawn, as the text itself does not tell how it is laid out.
  // An element has no length, so null is passed for it and the range ends after its last child. A
  // single character has no order and is skipped.
  return Each(selector, R"((() => {
      const left = (node, from = 0, to = node.length) => {
        const range = document.createRange();
        range.setStart(node, from);
        range.setEnd(node, to ?? node.childNodes.length);
        return range.getBoundingClientRect().left;
      };
      const pieces = [...e.childNodes].map((node) => left(node, 0, node.length ?? null));
      const text = [...e.childNodes].filter((node) => node.length > 1).pop();
      return pieces.every((x, i) => i === 0 || x > pieces[i - 1]) &&
             (!text || left(text, 0, 1) < left(text, text.length - 1));
    })())");
}

TEST_F(RenderedPage, KeepsEveryCharacterOfANameAndEndsItWithTheName) {
  // The first ends its paragraph, and so every isolate, before it turns what follows around; the
  // second closes its own isolate and one that it did not open, and leaves one open.
  const CString paragraph = L"Eve\u2029\u202Eabc";
  const CString isolates = L"\u2067Sofia\u2069\u2069\u202E M\u2066x";
  // U+001C ends a paragraph as well, here in the name of a tribe.
  GetProfile().AddTribe({.id = L"1003", .name = L"Tea\u001C\u202Efriends"});
  for (const CString& nick : {paragraph, isolates}) {
    MsgListRecord& said = Put(L"TM", L"\\Tyo", L"1003");
    said.nick = nick;
    said.flag = 4;
  }
  // Hits of several conversations, whose titles differ only in how their group ends a paragraph.
  const wchar_t enders[] = {L'\n', L'\r', L'\x1D', L'\x1E', L'\x85', L'\u2029'};
  for (int i = 0; const wchar_t ender : enders) {
    // A uid for each round makes six separate conversations, so that equal titles cannot come from
    // one contact.
    const CString uid = L"cnvelmarspoof" + std::to_wstring(i++);
    GetProfile().AddContact({.uid = uid, .name = paragraph, .groupId = 1});
    // The last round goes in as a transfer, so the "Received from" header meets such a name too.
    MsgListRecord& hit = ender == L'\u2029' ? PutTransfer({{L"file_full_path_", L"\\in\\a.txt"},
                                                           {L"contact_id_", uid},
                                                           {L"transmission_direction_", 1}})
                                            : Put(L"IM", L"\\Thi", uid);
    hit.uid = uid;
    hit.nick = paragraph;
    hit.groups = CString(L"Work") + ender + L"\u202Exyz";
  }
  Show({.resultList = true});

  // A character that ends a paragraph is shown as a space, so the expected text has one in its
  // place. The marks that turn text around stay.
  const auto shown = [](const CString& name) {
    QString text = QString::fromStdWString(name);
    for (const char16_t ender : {u'\n', u'\r', u'\x1C', u'\x1D', u'\x1E', u'\x85', u'\u2029'}) {
      text.replace(QChar(ender), ' ');
    }
    return text;
  };
  const QString eve = shown(paragraph);
  const QString tribe = " Tribe-" + shown(L"Tea\u001C\u202Efriends") + "(1003)";
  EXPECT_THAT(Each(".name"), ElementsAre(eve + tribe, shown(isolates) + tribe, eve, eve, eve, eve,
                                         eve, "Received from " + eve));
  EXPECT_THAT(InOrder(".name, summary > span"), testing::Each(QString("true")));
  // The second name begins with U+2067, but its initial is S: a mark that cannot be seen is passed
  // over.
  EXPECT_THAT(Each(".entry", "e.dataset.initial"),
              ElementsAre("E", "S", "E", "E", "E", "E", "E", "E"));
  // A title is told apart by what it shows, which holds no mark of the program.
  const QString work = "All contacts - " + shown(L"Work\u0085\u202Exyz") + " - " + eve;
  // Eight records make two groups. The six groups named "Work" differ only in the character that
  // ends the paragraph, which is shown as a space, so their titles are equal and they share one
  // group.
  EXPECT_THAT(Each(".group", "e.dataset.title"),
              ElementsAre("Tribes - " + shown(L"Tea\u001C\u202Efriends"), work));
  EXPECT_THAT(Each(".group", "e.dataset.title === e.firstElementChild.textContent"),
              testing::Each(QString("true")));

  helper->GetBrowser()->Command(UICommand::kBrowserSelectAll, nullptr);
  helper->GetBrowser()->Command(UICommand::kBrowserCopy, nullptr);
  const QString copied = QGuiApplication::clipboard()->text();
  // Copied text holds the name as it is shown, with the sender's own marks, but without the U+2068
  // that the program adds.
  EXPECT_THAT(copied.toStdString(), HasSubstr((shown(isolates) + tribe).toStdString()));
  EXPECT_FALSE(copied.contains(QChar(0x2068)));

  const QString saved = QString::fromUtf8(SavedPage());
  // Every character of the name is in the saved text, each mark of its own in a box.
  EXPECT_TRUE(QString(saved).remove(QRegularExpression("<[^>]*>")).contains(shown(isolates)));
  EXPECT_FALSE(saved.contains(QChar(0x2068)) || saved.contains(QChar(0x2029)));
}

TEST_F(RenderedPage, KnowsWhetherTextIsSelected) {
  Put(L"IM", L"\\Tword");
  Show();
  EXPECT_FALSE(helper->HasSelection());
  helper->GetBrowser()->Command(UICommand::kBrowserSelectAll, nullptr);
  EXPECT_TRUE(helper->HasSelection());
  helper->ClearSelection();
  EXPECT_FALSE(helper->HasSelection());
}

TEST_F(RenderedPage, ExportIntroducesEachKindOnceAndSavesACopyWithoutControls) {
  Put(L"IM", L"\\Tfirst");
  PutTransfer({{L"file_full_path_", L"\\a.txt"}});
  // The second IM and the OTM follow a transfer but belong to the chat messages, whose heading has
  // already been given and is not repeated.
  for (const wchar_t* type : {L"IM", L"OTM", L"ACM", L"SSM", L"RM"}) Put(type, L"text");
  const QByteArray saved = SavedPage();
  helper->SetComponentVisible(true);

  // Headings and entries are read in one list, a heading as its text without the "=" signs around
  // it and an entry as its id, so the list shows where each heading stands.
  EXPECT_THAT(Each(".separator, .entry", "e.dataset.id ?? e.textContent.replaceAll('=', '')"),
              ElementsAre("Chat messages", "1", "File transfers", "2", "3", "4", "Contact requests",
                          "5", "Subscriptions", "6", "Reports", "7"));
  // The check boxes are still in the live page, while the saved copy below has none: saving works
  // on a copy.
  EXPECT_EQ(Each(".tick").size(), 7);
  EXPECT_TRUE(saved.contains("first"));
  EXPECT_FALSE(saved.contains("<input"));
}

TEST_F(RenderedPage, ASaveThatCannotCopyThePageLeavesItAsItWas) {
  Put(L"IM", L"\\Tword");
  Show();
  // The document class now yields an object without a document's interfaces, so the copy for the
  // save cannot be made.
  CoRegisterClassObject(CLSID_HTMLDocument, [] { return MakeCom<ComObject<>>(); });
  EXPECT_TRUE(FAILED(helper->RemoveCheckboxAndLink(FromNativePath(files.Path() / "page.mht"))));
  // The tick box still stands, so a failed save has removed nothing from the page that is shown.
  EXPECT_EQ(Each(".tick").size(), 1);
}

}  // namespace
