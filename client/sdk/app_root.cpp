// The plug-in SDK's root, and the publisher through which windows and plug-ins exchange events.
#include <map>
#include <vector>

#include "client/api/plugin_object.h"

namespace QVSDK {
namespace {

class Params final : public CObjectImpl, public IParams {
 public:
  // A second object put under the same name replaces the first.
  void PutObject(const std::wstring& name, Ptr<IObject> object) override {
    objects_[name] = std::move(object);
  }
  // Looks the name up with find, not [], so that asking for an unknown name answers null and adds
  // no entry.
  Ptr<IObject> GetObject(const std::wstring& name) override {
    const auto found = objects_.find(name);
    return found == objects_.end() ? nullptr : found->second;
  }

 private:
  std::map<std::wstring, Ptr<IObject>> objects_;
};

class Events final : public CObjectImpl, public IEvents {
 public:
  void Publish(const std::wstring& name, IParams* params) override {
    // A listener may subscribe and unsubscribe, also itself.
    for (const int number : SubscriptionsTo(name)) {
      // The numbers were gathered before the first call, so a subscription that an earlier
      // listener removed is skipped here, and one added meanwhile waits for the next Publish.
      const auto found = subscriptions_.find(number);
      // Calls a copy of the listener, because unsubscribing itself destroys the stored one while
      // the call still runs.
      if (found != subscriptions_.end()) Listener(found->second.listener)(params);
    }
  }

  // The latest declaration decides the owner: after a second one, Withdraw by the earlier owner
  // does nothing. Neither Subscribe nor Publish asks for a declaration first.
  void Declare(const std::wstring& name, int, int owner) override { owners_[name] = owner; }

  void Withdraw(const std::wstring& name, int owner) override {
    const auto found = owners_.find(name);
    if (found == owners_.end() || found->second != owner) return;
    owners_.erase(found);
    // Listeners go with the event, so they must subscribe again if it is declared anew.
    for (const int number : SubscriptionsTo(name)) Unsubscribe(number);
  }

  bool IsDeclared(const std::wstring& name) override { return owners_.contains(name); }

  int Subscribe(const std::wstring& name, Listener listener) override {
    // Numbers count up from 1 and the map is ordered by them, so Publish calls listeners in the
    // order in which they subscribed.
    subscriptions_[++lastNumber_] = {name, std::move(listener)};
    return lastNumber_;
  }

  // Takes the entry out of the map before its listener is destroyed, so a destructor that calls
  // back finds the map whole. An unknown number has no effect.
  void Unsubscribe(int subscription) override { subscriptions_.extract(subscription); }

 private:
  struct Subscription {
    std::wstring name;
    Listener listener;
  };

  std::vector<int> SubscriptionsTo(const std::wstring& name) const {
    std::vector<int> numbers;
    for (const auto& [number, subscription] : subscriptions_) {
      if (subscription.name == name) numbers.push_back(number);
    }
    return numbers;
  }

  std::map<int, Subscription> subscriptions_;
  std::map<std::wstring, int> owners_;
  int lastNumber_ = 0;
};

class Publisher final : public CObjectImpl, public IPublisher {
 public:
  // All callers get the same object and so share its subscriptions, while CreateParams makes a new
  // one for each call.
  Ptr<IEvents> GetEvents() override { return events_; }
  Ptr<IParams> CreateParams() override { return new Params; }

 private:
  Ptr<IEvents> events_{new Events};
};

class AppRoot final : public CObjectImpl, public IAppRoot {
 public:
  Ptr<IPublisher> GetPublisher() override { return publisher_; }

 private:
  Ptr<IPublisher> publisher_{new Publisher};
};

}  // namespace
}  // namespace QVSDK

// The root is made on the first call, and later calls answer the same one. The static pointer
// keeps it, so the caller gets a plain pointer to an object held here.
extern "C" QVSDK::IAppRoot* CreateAppRoot() {
  static const QVSDK::Ptr<QVSDK::IAppRoot> root(new QVSDK::AppRoot);
  return root.get();
}
