#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/event.h"

namespace pf {
namespace {

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void Hear() { out->push_back(name); }
};

TEST(EventTest, RaisingDeliversToTheHandlersPresentWhenItBegan) {
    Event<> event;
    std::vector<std::string> heard;
    Listener a{&heard, "a"}, b{&heard, "b"}, c{&heard, "c"};
    event.Subscribe(&a, &Listener::Hear);
    // a's neighbour removes b and adds c while the event is being raised: b still hears this
    // raise, c waits for the next one, and b hears no later raise.
    EventToken t = event.Subscribe([&] {
        heard.push_back("remover");
        event.Unsubscribe(&b, &Listener::Hear);
        event.Subscribe(&c, &Listener::Hear);
    });
    event.Subscribe(&b, &Listener::Hear);
    event.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "remover", "b"}));

    heard.clear();
    event.Unsubscribe(t);
    event.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
}

// Entries made ahead of time are no handlers: they are only used up by subscriptions.
TEST(EventTest, RoomMadeAheadHoldsNoHandlerAndIsUsedInSubscriptionOrder) {
    Event<> event;
    std::vector<std::string> heard;
    Listener a{&heard, "a"}, b{&heard, "b"}, c{&heard, "c"};
    event.Reserve(2);
    event.Raise();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(event.HasHandlers());
    event.Subscribe(&a, &Listener::Hear);
    event.Subscribe(&b, &Listener::Hear);
    event.Subscribe(&c, &Listener::Hear);  // one more than the room made
    event.Unsubscribe(&a, &Listener::Hear);
    event.Subscribe(&a, &Listener::Hear);
    event.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(event.HandlerCount(), 3u);
}

TEST(EventTest, ARaiseInsideAHandlerSkipsWhatWasRemovedBeforeItBegan) {
    struct DepthListener {
        std::vector<std::string>* out;
        void Hear(int) { out->push_back("b"); }
    };
    Event<int> event;
    std::vector<std::string> heard;
    DepthListener b{&heard};
    // The first handler removes b, then raises again from inside: the inner raise began after b
    // was gone, the outer one before it.
    event.Subscribe([&](int depth) {
        heard.push_back("first" + std::to_string(depth));
        if (depth > 0) return;
        event.Unsubscribe(&b, &DepthListener::Hear);
        event.Raise(1);
    });
    event.Subscribe(&b, &DepthListener::Hear);
    event.Raise(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"first0", "first1", "b"}));
}

TEST(EventTest, HandlerMayUnsubscribeItselfWhileRunning) {
    Event<int> event;
    int sum = 0;
    EventToken self = 0;
    self = event.Subscribe([&](int v) {
        sum += v;
        event.Unsubscribe(self);
    });
    event.Raise(2);
    event.Raise(3);
    EXPECT_EQ(sum, 2);
    EXPECT_FALSE(event.HasHandlers());
}

TEST(EventTest, UnsubscribeGoesByIdentityAndUnknownHandlersAreIgnored) {
    Event<> event;
    std::vector<std::string> heard;
    Listener a{&heard, "a"}, b{&heard, "b"};
    event.Subscribe(&a, &Listener::Hear);
    event.Unsubscribe(&b, &Listener::Hear);
    event.Raise();
    event.Unsubscribe(&a, &Listener::Hear);
    event.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

class Owner : public Behaviour {
public:
    int calls = 0;
    void Hear() { ++calls; }
};

TEST(EventTest, HandlerOfADestroyedOwnerIsNeverCalled) {
    Engine engine;
    Event<> event;
    int lambdaCalls = 0;
    SceneObject* o = engine.CreateObject("o");
    Owner* owner = o->AddBehaviour<Owner>();
    event.Subscribe(owner, &Owner::Hear);
    event.Subscribe([&] { ++lambdaCalls; }, owner);
    event.Raise();
    EXPECT_EQ(owner->calls, 1);
    engine.DestroyNow(o);
    event.Raise();  // would touch freed memory if the owner were not checked
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_FALSE(event.HasHandlers());
}

// Raises its own events; anyone may listen.
class Announcer {
public:
    OwnedEvent<Announcer, int> Said;
    void Say(int n) { Said.Raise(n); }
    void Hush() { Said.Clear(); }
};

template <class E>
concept RaisableFromOutside = requires(E& e) { e.Raise(1); };
template <class E>
concept ClearableFromOutside = requires(E& e) { e.Clear(); };

TEST(OwnedEventTest, OthersSubscribeAndUnsubscribeButOnlyTheOwnerRaisesOrClears) {
    static_assert(!RaisableFromOutside<OwnedEvent<Announcer, int>>, "only the owner may raise");
    static_assert(!ClearableFromOutside<OwnedEvent<Announcer, int>>, "only the owner may clear");
    static_assert(RaisableFromOutside<Event<int>>);

    Announcer announcer;
    std::vector<int> heard;
    const EventToken token = announcer.Said.Subscribe([&](int n) { heard.push_back(n); });
    announcer.Say(1);
    announcer.Said.Unsubscribe(token);
    announcer.Say(2);
    announcer.Said.Subscribe([&](int n) { heard.push_back(10 * n); });
    EXPECT_TRUE(announcer.Said.HasHandlers());
    announcer.Say(3);
    announcer.Hush();
    announcer.Say(4);
    EXPECT_EQ(heard, (std::vector<int>{1, 30}));
    EXPECT_FALSE(announcer.Said.HasHandlers());
}

}  // namespace
}  // namespace pf
