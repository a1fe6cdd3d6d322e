/*
 * Checks the HTML that LinksToImages makes from plain text and the files that ResolvePicUrl and
 * GetPictureFile find for picture addresses. The tests run on the temporary profile folder of
 * RenderingTest, where Put creates the files that a lookup may find. A picture is tied to its
 * address by GetPictureName, so a test works out the same name, puts a file there and compares the
 * result with Link.
 */
#include "rendering/links.h"

#include "client/api/ui_page.h"
#include "foundation/bus.h"
#include "rendering/pictures.h"
#include "rendering_test.h"

namespace {

using Links = RenderingTest;
using Pictures = RenderingTest;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr wchar_t kIdBase[] = L"2020-03-01-10-00-00";

CString Link(const CString& shown, const CString& scheme = {}) {
  return Format(L"<a href=\"%s%s\" class=\"UnknownUrl\">%s</a>", scheme, shown, shown);
}

class DownloadRecorder : public CUIObjectImpl, public IMsgHandler {
 public:
  HRESULT OnMsg(const CString&, IXParam* param, bool&) override {
    requests.push_back(*param->GetProperty(kDownloadRequestId).ToString() + L' ' +
                       *param->GetProperty(kDownloadUrl).ToString());
    return S_OK;
  }

  std::vector<CString> requests;
};

TEST_F(Links, TurnsAddressesIntoLinksAndKeepsTheWordsAround) {
  const std::pair<CString, CString> cases[] = {
      {L"see http://a.example/?x=1&y=2, or www.b.example. <ok>",
       L"see&nbsp;" + Link(L"http://a.example/?x=1&amp;y=2") + L",&nbsp;or&nbsp;" +
           Link(L"www.b.example", L"http://") + L".&nbsp;&lt;ok&gt;"},
      {L"请看HTTPS://a.example/x。😀谢谢", L"请看" + Link(L"HTTPS://a.example/x") + L"。😀谢谢"},
      {L"www.b.example:8080/a", Link(L"www.b.example:8080/a", L"http://")},
      {L"http://a.example/\"x", Link(L"http://a.example/") + L"&quot;x"},
      {L"awww.so nice.txt", L"awww.so&nbsp;nice.txt"},
      {L"http://localhost", L"http://localhost"}};
  for (const auto& [text, html] : cases) EXPECT_EQ(LinksToImages(text, kIdBase), html);
}

TEST_F(Links, FollowsTradeAndVipLinksWithThePictureKeptForThatMessage) {
  for (const auto& [address, suffix] :
       {std::pair<CString, CString>{L"http://vip.velmar.example/1", L".jpg"},
        {L"http://item.velmar.example/1", L"baobei.jpg"}}) {
    const CString name = GetPictureName(address + kIdBase) + suffix;
    Put(L"images/" + name);
    // This file exists under the name that kNoLinkPictures would give, so the last check shows
    // that the constant itself turns pictures off, not a missing file.
    Put(L"images/" + GetPictureName(address + kNoLinkPictures) + suffix);

    const CString html = LinksToImages(address, kIdBase);
    EXPECT_TRUE(html.starts_with(Link(address) + L"<br><img") &&
                html.Contains(L"src=\"pic:picture|" + name + L'"'))
        << html.Utf8();
    // Another id base gives another picture name, for which there is no file, so the link stands
    // alone.
    EXPECT_EQ(LinksToImages(address, L"2021-01-01-00-00-00"), Link(address));
    EXPECT_EQ(LinksToImages(address, kNoLinkPictures), Link(address));
  }
}

TEST_F(Links, FetchesPicturesOfTheImageServerAndOfNoOtherHost) {
  const auto recorder = MakeCom<DownloadRecorder>();
  GetMessageBus()->Subscribe(kTopicDownloadRequest, recorder.get());
  const CString address = L"http://img.example/orbiskimage/a.JPG";
  EXPECT_EQ(LinksToImages(address, kIdBase), Link(address)) << "no server is set";

  IMCU_SetConfig(kImageServerSetting, L"img.example");
  // The server's name counts only as the whole host: not in the path, not as the end of a longer
  // host and not before an @. A .png or a name with a question mark is not fetched either.
  for (const CString other :
       {L"http://evil.example/img.example/orbiskimage/a.jpg",
        L"http://notimg.example/orbiskimage/a.jpg",
        L"http://img.example@evil.example/orbiskimage/a.jpg",
        L"http://img.example/orbiskimage/a.png", L"http://img.example/orbiskimage/a?b.jpg"}) {
    EXPECT_EQ(LinksToImages(other, kIdBase), Link(other));
  }
  // Pending calls are served first, or an empty list could just mean that a request had not
  // arrived yet.
  ServeUiCalls();
  EXPECT_THAT(recorder->requests, IsEmpty());

  const CString name = GetPictureName(address) + L".jpg";
  EXPECT_TRUE(LinksToImages(address, kIdBase).Contains(L"src=\"pic:picture|" + name));
  // A picture may also lie in a subfolder named after the first two characters of its name.
  Put(L"images/" + name.substr(0, 2) + L'/' + name);
  EXPECT_TRUE(LinksToImages(address, kIdBase).Contains(L"src=\"file://"));
  ServeUiCalls();
  // Two conversions leave one request, because the second found the file. The name ends in .jpg
  // although the address ends in .JPG.
  EXPECT_THAT(recorder->requests, ElementsAre(L"LinkToImage." + name + L' ' + address));
}

TEST_F(Pictures, AnAddressStaysUnlessItsFileIsMissing) {
  Put(L"images/direct.png");
  Put(L"images/ne/nested.png");
  Put(L"emotions/DefCusEmotions/mine.gif");
  // Case, spaces and a query do not matter, and a custom picture is also looked for in the images
  // folder. Addresses that name no picture file are left alone.
  for (const CString address :
       {L"pic:picture|direct.png", L"PIC: Picture | nested.png ?w=1", L"pic:custom|mine.gif",
        L"pic:custom|nested.png", L"pic:emotion|none", L"pic:picture|", L"pic:none", L"a|b"}) {
    EXPECT_TRUE(ResolvePicUrl(address)) << address.Utf8();
  }
  // mine.gif exists among the custom emotions only, and "ne" is a folder, so neither counts as a
  // picture.
  for (const CString address : {L"pic:picture|none.png", L"pic:picture|mine.gif",
                                L"pic:custom|none.gif", L"pic:picture|ne"}) {
    EXPECT_FALSE(ResolvePicUrl(address)) << address.Utf8();
  }
}

TEST_F(Pictures, ANameThatLeavesTheFolderResolvesToNothingAndCreatesNothing) {
  Put(L"secret.png");
  // This file does exist, so its refusal below comes from the two dots at the start of its name.
  Put(L"images/..hidden.png");
  for (const CString name :
       {L"..\\secret.png", L"../secret.png", L"..", L".", L"..hidden.png", L"ab/c", L"a\\c"}) {
    EXPECT_EQ(GetPictureFile(name), L"");
    EXPECT_FALSE(ResolvePicUrl(L"pic:picture|" + name)) << name.Utf8();
    EXPECT_FALSE(ResolvePicUrl(L"pic:custom|" + name)) << name.Utf8();
  }
  // Counted after the lookups: the one entry is ..hidden.png, so a name such as "ab/c" has not
  // made a subfolder.
  const std::filesystem::directory_iterator images(folder.Path() / "images");
  EXPECT_EQ(std::distance(images, {}), 1);
}

}  // namespace
