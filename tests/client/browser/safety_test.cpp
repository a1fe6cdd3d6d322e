// What a sender can and cannot do with a body, on screen and in a saved copy.
#include <QFile>
#include <QWebEngineProfile>
#include <fstream>

#include "client/api/ui_framework.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"
#include "tests/support/ui/dialogs.h"
#include "view_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// "%1" is the listener's address.
constexpr const char* kHostileBodies[] = {
    "<script>window.ran = 1</script><script src='%1/s.js'></script>",
    "<img src=x onerror='window.ran = 1'><svg onload='window.ran = 1'><image href='%1/i'/></svg>",
    "<details open ontoggle='window.ran = 1'><summary>Date</summary></details>",
    "<a href='javascript:window.ran = 1'>a</a><a href=' jAva\tscript:1'>b</a>",
    "<a href='data:text/html,x'>a</a><a href='file:///etc/passwd'>b</a><a "
    "href='annalex://page'>c</a>",
    "<img src='%1/a.png' srcset='%1/b.png 2x'><image src='%1/c.png'><img src='//127.0.0.1/d'>",
    "<table background='%1/t'><tr><td style='background:url(%1/u)'>x</td></tr></table>",
    "<p style='color:red;list-style-image:url(%1/l);cursor:url(%1/c),auto'>x</p>",
    "<style>@import '%1/a.css'; .bar {display: none}</style><link rel=preconnect href='%1'>",
    "<iframe src='%1/f'></iframe><object data='%1/o'></object><video poster='%1/v'></video>",
    "<meta http-equiv=refresh content='0;url=%1/m'><base href='%1/'>",
    "<form action='%1/p'><input autofocus onfocus='window.ran = 1'><button>OK</button></form>",
    "<form id=f onclick=ran=1><input name=parentNode><input name=attributes><img src=%1/f></form>",
    "<template><img src=%1/t onerror=ran=1></template><select><option><img src=%1/o></select>",
    "<div style='position:fixed;inset:0;z-index:9;width:9999px;height:9999px'>cover</div>",
    "<font style='font-size:9000pt;margin-top:-500px;transform:scale(50)'>big</font>",
    "<span class='control tick' data-action='delete' id='sheet'>x</span><img name='body'>",
    "</section></article></main></body><article class=entry data-id=forged>x</article>",
    "<li><div><section><li>x</li></section></div></li><b>after</b>",
    "<math><mtext><table><mglyph><style><!--</style><img title='--><img src=%1/x onerror=ran=1>'>",
    "<noscript><p title='</noscript><img src=%1/n onerror=ran=1>'>",
    "<a href='#OpenFile' name='\\bin\\sh'>a</a><a href='http://a.example/#OpenFolder' "
    "name='\\'>b</a>",
    "<a href='#MagicEmotionPlay#OpenFileDir' name='\\bin'>a</a><a href='#Open&#70;ile' "
    "name=x>b</a>",
};

class Safety : public ViewTest {
 protected:
  void ShowHostileBodies() {
    std::vector<Message> messages;
    for (const char* body : kHostileBodies) {
      messages.push_back({L"id", ToCString(QString(body).replace("%1", listener_.Address()))});
    }
    Show(messages);
    ASSERT_TRUE(WaitForPage("[...document.images].every((e) => e.complete)"));
  }

  /// Whatever in the page a hostile body should not have brought about.
  static QStringList Harm(const boost::function<QVariant(const QString&)>& evaluate) {
    const QVariant harm = evaluate(QString(R"((() => {
      const all = (selector) => [...document.querySelectorAll(selector)];
      // Entries off the screen are not laid out, so they would all seem small.
      for (const entry of all('.entry')) entry.style.contentVisibility = 'visible';
      const tags = 'script, style, link, meta, base, svg, math, form, input, button, iframe, ' +
          'object, video, details, article, [id], [data-action], [name], [href], [srcset], ' +
          '[background], [class]:not(img)';
      return [
        window.ran && 'a script ran',
        all('.entries > .entry').length !== %1 && 'entries were forged or lost',
        ...all('.entry').filter((e) => e.offsetHeight > 150 || !e.lastChild.matches('.body'))
            .map((e) => e.outerHTML),
        ...all('.body *').filter((e) => e.matches(tags) || /127\.0\.0\.1| on\w+=|position/.test(
            e.cloneNode().outerHTML.replace(/ title="[^"]*"/, ''))).map((e) => e.outerHTML),
      ].filter(Boolean);
    })())")
                                       .arg(std::size(kHostileBodies)));
    return harm.isValid() ? harm.toStringList() : QStringList{"the page did not answer"};
  }

  /// Opens an archive as any browser would, without the view's schemes.
  QVariant InArchive(const QString& expression) {
    if (!archiveView_) {
      archiveView_ = std::make_unique<QWebEngineView>(&plainProfile_);
      archiveView_->resize(700, 500);
      archiveView_->show();
      std::optional<bool> loaded;
      QObject receiver;
      QObject::connect(archiveView_.get(), &QWebEngineView::loadFinished, &receiver,
                       [&](bool succeeded) { loaded = succeeded; });
      archiveView_->load(QUrl::fromLocalFile(archive_.c_str()));
      EXPECT_TRUE(ui_test::WaitFor([&] { return loaded.has_value(); }) && *loaded);
      // Entries that are off the screen count as text only once a frame has been drawn.
      ::Evaluate(*archiveView_->page(),
                 "window.drawn = false;"
                 "requestAnimationFrame(() => requestAnimationFrame(() => drawn = true))",
                 QWebEngineScript::ApplicationWorld);
      EXPECT_TRUE(ui_test::WaitFor([&] {
        return ::Evaluate(*archiveView_->page(), "drawn", QWebEngineScript::ApplicationWorld)
            .toBool();
      }));
    }
    // Only a script of the embedder's own world runs in an archive.
    return ::Evaluate(*archiveView_->page(), expression, QWebEngineScript::ApplicationWorld);
  }

  Listener listener_;
  std::filesystem::path archive_ = folder_.Path() / "saved.mht";
  QWebEngineProfile plainProfile_;
  std::unique_ptr<QWebEngineView> archiveView_;
};

TEST_F(Safety, HostileBodiesDoNoHarmOnScreenOrInASavedCopy) {
  const auto onScreen = [&](const QString& expression) { return Evaluate(expression); };
  ShowHostileBodies();
  EXPECT_THAT(Harm(onScreen), IsEmpty());

  // Saving parses the page's markup a second time.
  ASSERT_EQ(Save(FromNativePath(archive_)), S_OK);
  EXPECT_THAT(Harm(onScreen), IsEmpty());
  EXPECT_THAT(Harm([&](const QString& expression) { return InArchive(expression); }), IsEmpty());
  EXPECT_EQ(InArchive("document.scripts.length").toInt(), 0);
  EXPECT_EQ(listener_.connections, 0);
}

TEST_F(Safety, ABodyThatWouldTakeLongToCleanShowsOnlyItsText) {
  const auto nested = [](const char* tag, int depth) {
    return ToCString(QString(tag).repeated(depth) + "<i>word</i>");
  };
  Show({{L"1", nested("<x>", 3)}, {L"2", nested("<b>", 100)}, {L"3", nested("<x><b>", 200)}});
  EXPECT_THAT(Evaluate("[...document.querySelectorAll('.body')].map((e) => e.textContent + "
                       "e.querySelectorAll('i').length)")
                  .toStringList(),
              ElementsAre("word1", "word1", "word0"));
}

TEST_F(Safety, ThePolicyStopsWhatCleaningMightMiss) {
  Show({{L"1"}});
  Evaluate(QString(R"(window.refused = new Set();
      addEventListener('securitypolicyviolation', (e) => refused.add(e.effectiveDirective));
      document.querySelector('.body').innerHTML = `<img src="%1/a" onerror="window.ran = 1">
          <iframe src="%1/b"></iframe><form action="%1/c"></form>`;
      document.forms[0].submit();)")
               .arg(listener_.Address()));
  EXPECT_TRUE(WaitForPage(
      "['img-src', 'script-src-attr', 'frame-src', 'form-action'].every((d) => refused.has(d))"));
  EXPECT_FALSE(Evaluate("window.ran").toBool());
  EXPECT_EQ(listener_.connections, 0);
}

TEST_F(Safety, NothingThatTheWindowReadsOfAnEntryComesFromItsSender) {
  // A picture that is not there would be marked so.
  WritePicture(folder_.Path() / "images/a.png", 20);
  // Each body, and every attribute that the window is handed of the first element in it.
  const std::pair<const char*, const char*> kCases[] = {
      {"<a ischecksafe=false href='https://ok.example/'>ok</a>",
       "class=UnknownUrl href=https://ok.example/ title=https://ok.example/"},
      {"<a class=FriendlyUrl title='https://bank.example/' href='https://evil.example/'>bank</a>",
       "class=UnknownUrl href=https://evil.example/ title=https://evil.example/"},
      {"<a title='https://bank.example/' href='#OpenChatDlg?id=cnvelmarevil'>bank</a>",
       "href=#OpenChatDlg?id=cnvelmarevil"},
      {"<a name='\\bin\\sh' href='https://a.example/'>a</a>",
       "class=UnknownUrl href=https://a.example/ title=https://a.example/"},
      {"<a href='#OpenFile' name='\\bin\\sh'>a</a>", ""},
      {"<span class='UnsafeUrl entry' id=1 data-id=1 data-uid=cnvelmarevil data-action=delete>a",
       ""},
      {"<img src='pic:picture|a.png' class=emotion data-source='\\etc\\passwd' data-missing>",
       "class=ImageStyle src=pic:picture|a.png"},
      {"<img src='pic:emotion|smile' class=visited id=a>",
       "class=ImageStyle emotion src=pic:emotion|smile"},
  };
  for (const auto& [body, handed] : kCases) {
    Show({{L"1", ToCString(body)}});
    EXPECT_EQ(Evaluate("Object.entries(encode(document.querySelector('.body *')).attributes)"
                       ".map(([name, value]) => `${name}=${value}`).sort().join(' ')")
                  .toString(),
              QString(handed))
        << body;
  }
}

TEST_F(Safety, PicturesComeOnlyFromTheProfileAndTheProgram) {
  const TempFolder elsewhere;
  const CString outside = WritePicture(elsewhere.Path() / "a.png", 20);
  const CString inside = WritePicture(folder_.Path() / "images/图 #1%41.png", 20);
  const CString profile = FromNativePath(folder_.Path());
  WritePicture(folder_.Path() / "images/ab/ab.png", 20);
  std::filesystem::create_symlink(elsewhere.Path() / "a.png", folder_.Path() / "images/link.png");
  const CString sibling = WritePicture(folder_.Path().string() + "-other/a.png", 20);

  const std::pair<CString, bool> kCases[] = {
      {L"PIC:Picture|ab.png?size=1", true},
      {L"pic:emotion|smile", true},
      {inside, true},
      {UrlCreateFromPath(inside), true},
      {MakeAbsoluteResPath(L"common\\folder.png"), true},
      {L"kemres://common/folder.png", true},
      {outside, false},
      {UrlCreateFromPath(outside), false},
      {L"pic:local|" + outside, false},
      {profile + L"\\..\\.." + outside, false},
      {L"pic:picture|../../.." + ToDisplayPath(outside), false},
      {L"pic:picture|link.png", false},
      {sibling, false},
  };
  for (const auto& [source, shown] : kCases) {
    Show({{L"1", L"<img src='" + source + L"'>"}});
    ASSERT_TRUE(WaitForPage("document.images[0].complete"));
    EXPECT_EQ(Evaluate("document.images[0].naturalWidth > 0").toBool(), shown) << source.Utf8();
  }
  std::filesystem::remove_all(folder_.Path().string() + "-other");
}

TEST_F(Safety, ASavedCopyHasTextAndPicturesAndTheViewKeepsItsControls) {
  WritePicture(folder_.Path() / "images/a.png", 30);
  std::ofstream(folder_.Path() / "images/secret.png") << "no picture";
  Show({{.id = L"1",
         .html = L"你好😀 <a href='http://a.example/'>web</a> <a href='#OpenChatDlg?id=a'>chat</a>"
                 L"<img src='pic:picture|a.png'><img src='pic:picture|secret.png'>",
         .title = L"Monday"}});
  AppendFile(L"2", L"\\home\\a.txt");
  Click(".tick");
  Call(L"DateAllUp");
  ASSERT_EQ(Save(FromNativePath(archive_)), S_OK);

  EXPECT_TRUE(InArchive("document.body.innerText").toString().contains("你好😀 web chat"));
  EXPECT_EQ(InArchive("[...document.images].map((e) => e.naturalWidth).join()").toString(), "30,0");
  EXPECT_EQ(InArchive("[...document.querySelectorAll('a, input, button')].join()").toString(),
            "http://a.example/");
  QFile file(archive_.c_str());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains(QByteArray("no picture").toBase64()));

  EXPECT_THAT(Each(".tick", "e.checked"), ElementsAre("true", "false"));
  Act("delete");
  EXPECT_EQ(window_->calls.value(0), "JS_DeleteMsg(1)");
}

TEST_F(Safety, APageLongerThanOneMessageOfTheEngineIsSavedWhole) {
  // Pairs of code units at odd and at even places, so that some straddle the end of a piece.
  const CString run(1'200'000, L'😀');
  Call(L"ClearContent");
  for (const wchar_t* start : {L"", L"x", L"xx", L"xxx"}) Append({L"id", start + run});
  ASSERT_EQ(Save(FromNativePath(archive_)), S_OK);
  Call(L"ClearContent");

  QFile file(archive_.c_str());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString encoded = QString(file.readAll()).section("\r\n\r\n", 2, 2);
  EXPECT_EQ(QByteArray::fromBase64(encoded.toLatin1()).count("😀"), 4 * qsizetype(run.size()));
}

TEST_F(Safety, SavingWithoutANameAsksAndReportsAFailure) {
  Show({{L"1"}});
  ui_test::AnswerFileDialog("");
  EXPECT_EQ(Save(L""), S_FALSE);

  ui_test::AnswerFileDialog(folder_.Path() / "saved");
  EXPECT_EQ(Save(L""), S_OK);
  EXPECT_TRUE(std::filesystem::exists(archive_));

  ui_test::AnswerFileDialog("/proc/saved.mht");
  ui_test::AnswerMessageBox();
  EXPECT_EQ(Save(L""), E_FAIL);
  EXPECT_EQ(ui_test::MessageBoxes().size(), 1u);

  // Whoever gives the name does the reporting.
  EXPECT_EQ(Save(L"\\proc\\saved.mht"), E_FAIL);
}

}  // namespace
