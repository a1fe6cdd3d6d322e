// The built library, as a client sees it.
#include <QProcess>

#include "platform/files.h"
#include "tests/support/window/window_test.h"

namespace {

using LibraryTest = WindowTest;

// An object that offers the history window's interfaces as its own.
class Outer final : public ComObject<> {
 public:
  // Answers for IUnknown itself and passes other interfaces to the inner window. COM requires this
  // of an outer object, so that the pair has one identity.
  HRESULT QueryInterface(const IID& iid, void** object) override {
    return iid == IID_IUnknown ? ComObject::QueryInterface(iid, object)
                               : inner->QueryInterface(iid, object);
  }

  // The window's own IUnknown, which keeps the inner object alive for as long as the outer one
  // exists.
  CComPtr<IUnknown> inner;
};

// COM promises one IUnknown pointer per object, so comparing these pointers tells whether two
// interfaces belong to the same object.
CComPtr<IUnknown> IdentityOf(IUnknown& object) {
  CComPtr<IUnknown> identity;
  ReceiveInterface(identity, [&](void** raw) { return object.QueryInterface(IID_IUnknown, raw); });
  return identity;
}

TEST_F(LibraryTest, ExportsItsTwoEntryPointsAndNothingElse) {
  const auto program = std::filesystem::path(ToNativePath(GetModuleFileName()));
  QProcess nm;
  nm.start("nm", {"--dynamic", "--defined-only", "--format=just-symbols",
                  (program.parent_path() / "libannalex.so").c_str()});
  ASSERT_TRUE(nm.waitForFinished());
  // nm sorts by name, so the exact text also fails on an additional export.
  EXPECT_EQ(nm.readAllStandardOutput().toStdString(), "DllCanUnloadNow\nDllGetClassObject\n");
}

TEST_F(LibraryTest, CanUnloadOnlyWithoutObjectsAndLocks) {
  const auto factory = host->Library().Factory();
  // The factory is held at this point, so a factory alone does not keep the library loaded.
  EXPECT_TRUE(host->Library().CanUnloadNow());
  ASSERT_TRUE(Window().As<IUIAdapter>());
  EXPECT_FALSE(host->Library().CanUnloadNow());
  // Locked before the window closes, so that the next check sees the lock as the only thing left
  // holding the library.
  factory->LockServer(true);
  host->CloseWindow();
  EXPECT_FALSE(host->Library().CanUnloadNow());
  factory->LockServer(false);
  EXPECT_TRUE(host->Library().CanUnloadNow());
}

TEST_F(LibraryTest, ARefusedCreationLeavesNothingBehind) {
  const CLibrary library(L"annalex.dll");
  // Starts out non-null, so the null check at the end shows that a refused call clears the
  // pointer.
  void* object = this;
  EXPECT_EQ(library.GetProcAddress<DllGetClassObjectFn>("DllGetClassObject")(
                IMessageBus::kClsid, IClassFactory::kIid, &object),
            CLASS_E_CLASSNOTAVAILABLE);
  const auto factory = host->Library().Factory();
  EXPECT_EQ(factory->CreateInstance(nullptr, IAnnalexWnd::kIid, nullptr), E_POINTER);
  EXPECT_EQ(factory->CreateInstance(nullptr, IXParam::kIid, &object), E_NOINTERFACE);
  // With an outer object, COM allows only IUnknown to be asked for, so this combination has to be
  // refused.
  EXPECT_EQ(factory->CreateInstance(factory.get(), IAnnalexWnd::kIid, &object),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  EXPECT_TRUE(host->Library().CanUnloadNow());
}

TEST_F(LibraryTest, AnAggregatedWindowWorksAndLivesAsLongAsItsOuterObject) {
  Add(L"OM", L"cnvelmarbob", L"hello");
  auto outer = MakeCom<Outer>();
  ASSERT_EQ(ReceiveInterface(outer->inner,
                             [&](void** raw) {
                               // The outer object asks for IUnknown here, the one interface that
                               // an aggregated creation may return.
                               return host->Library().Factory()->CreateInstance(outer.get(),
                                                                                IID_IUnknown, raw);
                             }),
            S_OK);
  auto adapter = outer.As<IUIAdapter>();
  EXPECT_EQ(IdentityOf(*adapter), outer);
  // From here on only `adapter` holds the pair. The calls below would fail if references taken
  // through the inner interface did not count for the outer object.
  outer = nullptr;

  adapter->LoadUI();
  adapter->AttachAdapter();
  ui_test::WaitForPages();
  ui_test::SelectNode("Offline messages");
  EXPECT_EQ(ui_test::ShownIds(), QStringList{"hello"});
  adapter->DestroyUI();
  // Destroying the window's UI does not free the object, since `adapter` still refers to it.
  EXPECT_FALSE(host->Library().CanUnloadNow());
}

}  // namespace
