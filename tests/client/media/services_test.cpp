#include <QImage>

#include "client/api/ui_framework.h"
#include "media_test.h"
#include "platform/properties.h"

namespace {

using client::CoreService;

TEST(UrlFormat, FindsAddressesWithoutTheirForbiddenEndings) {
  CPCREURLFormat format;
  ASSERT_EQ(format.Parse("[^ ]*", ".。"), S_OK);
  const std::string text = "好。. ... \xff b";
  const auto first = format.Match(text, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(text.substr(first->begin, first->end - first->begin), "好");
  const auto second = format.Match(text, first->end);
  ASSERT_TRUE(second);
  EXPECT_EQ(text.substr(second->begin), "b");
  EXPECT_FALSE(format.Match(text, second->end));

  EXPECT_EQ(format.Parse("(", ""), E_INVALIDARG);
  EXPECT_FALSE(format.Match(text, 0));
}

TEST_F(MediaTest, JudgesAnAddressByItsRealHost) {
  const std::pair<CString, UrlSafety> cases[] = {
      {L"http://velmar.example", UrlSafety::kFriendly},
      {L"HTTPS://Shop.KemChina.example:8443/a@b", UrlSafety::kFriendly},
      {L"http://notvelmar.example", UrlSafety::kUnknown},
      {L"http://velmar.example.evil.example", UrlSafety::kUnknown},
      {L"http://evil.example/.velmar.example", UrlSafety::kUnknown},
      {L"http://velmar.example@evil.example", UrlSafety::kUnsafe},
      {L"http://evil.example\\.velmar.example", UrlSafety::kUnsafe},
      {L"ftp://velmar.example", UrlSafety::kUnsafe},
      {L"javascript:alert(1)", UrlSafety::kUnsafe},
      {L"http:///path", UrlSafety::kUnsafe}};
  for (const auto& [url, expected] : cases) {
    UrlSafety level{-1};
    CoreService<IUrlSafetyService>()->GetLevel(url, level);
    EXPECT_EQ(level, expected) << url.Utf8();
  }
}

TEST_F(MediaTest, EveryBuiltInEmotionHasAShortcutOfItsOwnAndAPicture) {
  const auto index = ReadProperties(ToNativePath(MakeAbsoluteResPath(L"emotions\\index.txt")));
  ASSERT_TRUE(index && !index->empty());
  for (const auto& [key, text] : *index) {
    CComPtr<IEmotion> emotion;
    ASSERT_EQ(CoreService<IEmotionService>()->FindByShortcut(text.Split(L" ")[0], emotion), S_OK);
    CString found;
    CString path;
    emotion->GetKey(found);
    emotion->GetFilePath(path);
    EXPECT_EQ(found, key);
    EXPECT_FALSE(QImage(ToNativePath(path).c_str()).isNull()) << path.Utf8();
  }
}

TEST_F(MediaTest, AnAddedEmotionOutlivesThePictureItCameFrom) {
  const auto emotions = CoreService<IEmotionService>();
  const auto source = folder.Path() / "cat.v2.gif";
  CComPtr<IEmotion> emotion;
  EXPECT_TRUE(FAILED(emotions->AddCustom(FromNativePath(source), L"/cat", L"Cat")));
  EXPECT_EQ(emotions->FindByShortcut(L"/cat", emotion), E_INVALIDARG);

  WriteFileAtomically(source, "picture");
  ASSERT_EQ(emotions->AddCustom(FromNativePath(source), L"/cat", L"Cat"), S_OK);
  std::filesystem::remove(source);
  ASSERT_EQ(emotions->FindCustom(L"cat.v2", emotion), S_OK);
  CString path;
  emotion->GetFilePath(path);
  EXPECT_TRUE(PathFileExists(path));
  EXPECT_EQ(emotions->FindByShortcut(L"/cat", emotion), S_OK);
  EXPECT_EQ(emotions->FindCustom(L"smile", emotion), E_INVALIDARG);
}

TEST_F(MediaTest, NoNameLeadsOutOfItsFolder) {
  std::filesystem::create_directories(folder.Path() / "images/ab");
  WriteFileAtomically(folder.Path() / "images/ab/abc.png", "picture");
  EXPECT_EQ(ToNativePath(PicturePath(L"ABC.png")), folder.Path() / "images/ab/abc.png");
  for (const wchar_t* name : {L"../history.db", L"..\\history.db", L"ab/abc.png", L"ab", L""}) {
    EXPECT_EQ(PicturePath(name), L"");
  }

  const auto resources = CoreService<IResourceObject>();
  CString path;
  for (const wchar_t* url : {L"kemres://../annalex", L"kemres://a/%2E%2E%5C..", L"file://a"}) {
    EXPECT_EQ(resources->GetPath(url, path), E_INVALIDARG);
  }
  EXPECT_EQ(resources->GetPath(L"KEMRES://emotions/smile.png", path), S_OK);
  EXPECT_TRUE(PathFileExists(path));

  CComPtr<IEmotion> emotion;
  profile->AddEmotion({L"..\\..\\history.db", L"/out", L"Out"});
  EXPECT_EQ(CoreService<IEmotionService>()->FindByShortcut(L"/out", emotion), E_INVALIDARG);
}

}  // namespace
