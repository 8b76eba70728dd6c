/*
 * Pins down how the engine's reactive streams behave: how long a subscription lives, what happens
 * when a callback changes the very subject that is calling it, and how operators pair, filter, end
 * and restart a stream. The tests push values by hand and compare what arrived in plain vectors,
 * so everything happens inside the calls themselves, with no frames and no waiting. Rules with
 * many variants are written as case tables that drive one parameterised body. The callbacks write
 * through captured pointers and references, so a recorder has to outlive the deliveries made to
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rx/ApplicationPause.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ObservableProperty.h"
#include "engine/rx/Subject.h"

namespace engine::rx {
namespace {

// A plain Object with a lifetime of its own; destroying it is how the tests end whatever was tied
// to it.
struct Owner : Object {};

// Collects what a subscriber is told.
template <class T>
struct Recorder {
    std::vector<T> values;
    int completions = 0;

    // The callback captures this, so the Recorder must stay at its address while subscribed; a
    // copy would leave the callback writing to the original.
    auto OnNext() {
        return [this](const T& value) { values.push_back(value); };
    }
    auto OnCompleted() {
        return [this] { ++completions; };
    }
};

// --- Subscriptions ------------------------------------------------------------

TEST(RxSubscription, DisposeStopsCallbacksAtOnce) {
    Subject<int> subject;
    Recorder<int> seen;
    Subscription subscription = subject.Subscribe(seen.OnNext());
    subject.OnNext(1);
    subscription.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(seen.values, std::vector<int>{1});
    EXPECT_TRUE(subscription.IsDisposed());
    // Dispose takes the observer out of the subject straight away, without waiting for another
    // emission as the death of an owner does further down.
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RxSubscription, DroppingTheHandleEndsTheSubscription) {
    Subject<int> subject;
    Recorder<int> seen;
    { Subscription subscription = subject.Subscribe(seen.OnNext()); }
    // The inner braces have already destroyed the handle, so even the first value finds nobody
    // listening.
    subject.OnNext(1);
    EXPECT_TRUE(seen.values.empty());
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RxSubscription, MovedHandleKeepsTheSubscriptionAndAssignmentEndsTheOldOne) {
    Subject<int> subject;
    Recorder<int> first, second;
    Subscription held = subject.Subscribe(first.OnNext());
    Subscription moved = std::move(held);
    subject.OnNext(1);
    // The right side subscribes before the assignment replaces the old subscription. From here on
    // the first recorder is cut off, so 1 went only to it and 2 goes only to the second.
    moved = subject.Subscribe(second.OnNext());
    subject.OnNext(2);
    EXPECT_EQ(first.values, std::vector<int>{1});
    EXPECT_EQ(second.values, std::vector<int>{2});
}

TEST(RxSubscription, AddToKeepsItAliveWithoutTheHandle) {
    Subject<int> subject;
    Owner owner;
    Recorder<int> seen;
    // The handle is a temporary that dies at the end of this statement. Without AddTo that would
    // end the subscription before the first value, as the test on dropped handles shows.
    subject.Subscribe(seen.OnNext()).AddTo(owner);
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen.values, (std::vector<int>{1, 2}));
}

TEST(RxSubscription, AddToEndsWithTheOwnerAndIsReleasedAtTheNextEmission) {
    Subject<int> subject;
    auto owner = std::make_unique<Owner>();
    Recorder<int> seen;
    subject.Subscribe(seen.OnNext(), seen.OnCompleted()).AddTo(*owner);
    subject.OnNext(1);
    owner.reset();
    EXPECT_TRUE(subject.HasObservers());  // nothing has told the subject yet
    // This emission finds the owner gone, so the observer is removed without being called and the
    // recorder stays at {1}.
    subject.OnNext(2);
    EXPECT_FALSE(subject.HasObservers());
    // Shows that the released subscriber is not told about the completion either: an owner's death
    // ends a subscription silently.
    subject.OnCompleted();
    EXPECT_EQ(seen.values, std::vector<int>{1});
    EXPECT_EQ(seen.completions, 0);
}

TEST(RxSubscription, AddToIsReleasedEvenWhenAnOperatorDropsTheValue) {
    Subject<int> subject;
    auto owner = std::make_unique<Owner>();
    Recorder<int> seen;
    // The filter rejects everything, so the final callback never runs. A check for the dead owner
    // made only there would never happen, and the observer would stay in the subject for good.
    subject.AsObservable().Where([](int) { return false; }).Subscribe(seen.OnNext()).AddTo(*owner);
    owner.reset();
    subject.OnNext(1);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RxSubscription, DisposeAfterAddToStillEndsItEarly) {
    Subject<int> subject;
    Owner owner;
    Recorder<int> seen;
    Subscription subscription = subject.Subscribe(seen.OnNext());
    // AddTo is called on a named handle here, which remains usable afterwards: it can still end
    // the subscription while the owner is alive.
    subscription.AddTo(owner);
    subscription.Dispose();
    subject.OnNext(1);
    EXPECT_TRUE(seen.values.empty());
}

// --- Subject ------------------------------------------------------------------

TEST(RxSubject, DeliversValuesInOrderThenCompletesEverybody) {
    Subject<std::string> subject;
    Recorder<std::string> a, b;
    Subscription sa = subject.Subscribe(a.OnNext(), a.OnCompleted());
    Subscription sb = subject.Subscribe(b.OnNext(), b.OnCompleted());
    subject.OnNext("x");
    subject.OnNext("y");
    subject.OnCompleted();
    // Completion is final. The late value and the second completion are both ignored, which is why
    // each recorder counts exactly one completion.
    subject.OnNext("after the end");
    subject.OnCompleted();
    for (const auto* seen : {&a, &b}) {
        EXPECT_EQ(seen->values, (std::vector<std::string>{"x", "y"}));
        EXPECT_EQ(seen->completions, 1);
    }
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RxSubject, LateSubscriberToACompletedSubjectIsToldAtOnce) {
    Subject<int> subject;
    subject.OnCompleted();
    Recorder<int> seen;
    Subscription subscription = subject.Subscribe(seen.OnNext(), seen.OnCompleted());
    // Nothing is emitted after subscribing, so this completion can only have been delivered inside
    // Subscribe itself. The subject does not keep the latecomer as an observer.
    EXPECT_EQ(seen.completions, 1);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RxSubject, StreamOfADestroyedSubjectGivesNothing) {
    auto subject = std::make_unique<Subject<int>>();
    // The stream may outlive its subject. Subscribing through it then yields neither a value nor a
    // completion, so a destroyed subject is not treated as a completed one.
    Observable<int> stream = subject->AsObservable();
    subject.reset();
    Recorder<int> seen;
    Subscription subscription = stream.Subscribe(seen.OnNext(), seen.OnCompleted());
    EXPECT_TRUE(seen.values.empty());
    EXPECT_EQ(seen.completions, 0);
}

// What three subscribers A, B, C (subscribed in that order) see when A does
// something from inside its callback during the emission of 1, then 2 is emitted.
struct ReentryCase {
    const char* name;
    enum Action { SubscribeD, DisposeSelf, DisposeC, Emit9, Complete, DestroySubject } action;
    // Values expected by each subscriber. D exists only in the SubscribeD case, so its list is
    // empty in the others.
    std::vector<int> a, b, c, d;
};

class RxSubjectReentry : public testing::TestWithParam<ReentryCase> {};

TEST_P(RxSubjectReentry, BehavesAsDefined) {
    const ReentryCase& test = GetParam();
    // Held by pointer so that the DestroySubject case can destroy the subject while its own OnNext
    // is still running.
    auto subject = std::make_unique<Subject<int>>();
    std::vector<int> a, b, c, d;
    // The handles are declared ahead of the callbacks because A's callback assigns or disposes
    // them while the emission is under way.
    Subscription sa, sb, sc, sd;
    bool acted = false;
    sa = subject->Subscribe([&](int value) {
        a.push_back(value);
        // Limits the action to the first value A receives. Without it the Emit9 case would answer
        // every 9 with another 9 and never finish.
        if (acted) return;
        acted = true;
        switch (test.action) {
            case ReentryCase::SubscribeD: sd = subject->Subscribe([&](int v) { d.push_back(v); }); break;
            case ReentryCase::DisposeSelf: sa.Dispose(); break;
            case ReentryCase::DisposeC: sc.Dispose(); break;
            case ReentryCase::Emit9: subject->OnNext(9); break;
            case ReentryCase::Complete: subject->OnCompleted(); break;
            case ReentryCase::DestroySubject: subject.reset(); break;
        }
    });
    sb = subject->Subscribe([&](int value) { b.push_back(value); });
    sc = subject->Subscribe([&](int value) { c.push_back(value); });
    subject->OnNext(1);
    // The DestroySubject case leaves the pointer null, so there is nothing left to emit 2.
    if (subject) subject->OnNext(2);
    EXPECT_EQ(a, test.a);
    EXPECT_EQ(b, test.b);
    EXPECT_EQ(c, test.c);
    EXPECT_EQ(d, test.d);
}

// A always runs first, which decides the rows. In Emit9 the nested 9 waits until B and C have had
// the 1, so they see 1, 9, 2 and not 9, 1, 2. A nested completion waits in the same way, so all
// three still get 1 and only the 2 is lost. Disposing C takes effect within the running emission,
// so C misses even the 1, and destroying the subject does the same to both B and C.
INSTANTIATE_TEST_SUITE_P(
    Cases, RxSubjectReentry,
    testing::Values(
        ReentryCase{"NewSubscriberGetsOnlyLaterValues", ReentryCase::SubscribeD, {1, 2}, {1, 2}, {1, 2}, {2}},
        ReentryCase{"SelfDisposalStopsAtOnce", ReentryCase::DisposeSelf, {1}, {1, 2}, {1, 2}, {}},
        ReentryCase{"DisposedLaterSubscriberGetsNothingMore", ReentryCase::DisposeC, {1, 2}, {1, 2}, {}, {}},
        ReentryCase{"NestedValueFollowsTheCurrentOne", ReentryCase::Emit9, {1, 9, 2}, {1, 9, 2}, {1, 9, 2}, {}},
        ReentryCase{"NestedCompletionFollowsTheCurrentValue", ReentryCase::Complete, {1}, {1}, {1}, {}},
        ReentryCase{"DestroyedSubjectStopsTheEmission", ReentryCase::DestroySubject, {1}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RxSubject, KeepsWorkingAfterACallbackThrows) {
    Subject<int> subject;
    Recorder<int> seen;
    Subscription thrower = subject.Subscribe([](int value) {
        if (value == 1) throw std::runtime_error("boom");
    });
    Subscription recorder = subject.Subscribe(seen.OnNext());
    // The thrower subscribed first, so the exception leaves OnNext before the recorder is reached
    // and the 1 is lost to it. The next emission must still go out: a subject that believed itself
    // to be mid-emission would hold the 2 back.
    EXPECT_THROW(subject.OnNext(1), std::runtime_error);
    subject.OnNext(2);
    EXPECT_EQ(seen.values, std::vector<int>{2});
}

// --- ObservableProperty -------------------------------------------------------

TEST(RxObservableProperty, NewSubscriberGetsTheCurrentValueThenOnlyRealChanges) {
    ObservableProperty<long long> money(100);
    Recorder<long long> seen;
    Subscription subscription = money.Subscribe(seen.OnNext());
    // Each value is compared with the one before it, not with the initial one. The leading 100
    // equals the current value and is dropped, as are the repeated 250 and 0, while the last 100
    // passes because it follows 0. The first 100 recorded comes from subscribing.
    for (long long value : {100LL, 250LL, 250LL, 0LL, 0LL, 100LL}) money.SetValue(value);
    EXPECT_EQ(seen.values, (std::vector<long long>{100, 250, 0, 100}));
    EXPECT_EQ(money.Value(), 100);
}

TEST(RxObservableProperty, SubscriberWritingTheValueKeepsEveryoneInOrder) {
    ObservableProperty<int> level(1);
    constexpr int kMax = 18;
    Recorder<int> other;
    Subscription clamp = level.Subscribe([&](int value) {
        if (value > kMax) level.SetValue(kMax);
    });
    Subscription watcher = level.Subscribe(other.OnNext());
    // The clamp subscribed first, so it writes 18 before the watcher has heard of the 20. The
    // nested change has to wait its turn, or the watcher would see 18 and then 20 and be left with
    // a stale value.
    level.SetValue(20);
    EXPECT_EQ(level.Value(), kMax);
    EXPECT_EQ(other.values, (std::vector<int>{1, 20, kMax}));
}

TEST(RxObservableProperty, ChangeMadeInTheFirstCallbackReachesTheSubscriber) {
    ObservableProperty<int> count(-3);
    Recorder<int> seen;
    // This callback first runs inside Subscribe, before the handle has been assigned. The 0 it
    // writes at that moment must still reach the same subscriber, giving -3 and then 0.
    Subscription subscription = count.Subscribe([&](int value) {
        seen.values.push_back(value);
        if (value < 0) count.SetValue(0);
    });
    EXPECT_EQ(seen.values, (std::vector<int>{-3, 0}));
}

TEST(RxObservableProperty, SubscriberAddedDuringANotificationGetsTheNewValueOnce) {
    ObservableProperty<int> value(1);
    Recorder<int> late;
    Subscription lateSubscription;
    Subscription first = value.Subscribe([&](int v) {
        // The new subscriber gets 2 as the current value on subscribing. The notification of 2
        // still in progress must not deliver it a second time, so it sees 2, 3 and not 2, 2, 3.
        if (v == 2) lateSubscription = value.Subscribe(late.OnNext());
    });
    value.SetValue(2);
    value.SetValue(3);
    EXPECT_EQ(late.values, (std::vector<int>{2, 3}));
}

// --- Operators ----------------------------------------------------------------

TEST(RxOperators, SelectAndWhereTransformAndFilter) {
    Subject<int> subject;
    Recorder<std::string> seen;
    Subscription subscription = subject.AsObservable()
                                    .Where([](int v) { return v % 2 == 0; })
                                    .Select([](int v) { return std::to_string(v * 10); })
                                    .Subscribe(seen.OnNext(), seen.OnCompleted());
    // Where lets 2 and 4 through, and Select turns them into "20" and "40", changing the element
    // type on the way. The completion passes through both operators.
    for (int v : {1, 2, 3, 4}) subject.OnNext(v);
    subject.OnCompleted();
    EXPECT_EQ(seen.values, (std::vector<std::string>{"20", "40"}));
    EXPECT_EQ(seen.completions, 1);
}

TEST(RxOperators, FirstPassesOneValueCompletesAndLetsTheSourceGo) {
    Subject<int> subject;
    Recorder<int> seen;
    Subscription subscription = subject.AsObservable().First().Subscribe(seen.OnNext(), seen.OnCompleted());
    subject.OnNext(7);
    // First leaves the source during the very emission that satisfied it, although the
    // subscription handle is still held.
    EXPECT_FALSE(subject.HasObservers());
    subject.OnNext(8);
    EXPECT_EQ(seen.values, std::vector<int>{7});
    EXPECT_EQ(seen.completions, 1);
}

TEST(RxOperators, FirstOfAPropertyIsItsCurrentValue) {
    ObservableProperty<int> property(5);
    Recorder<int> seen;
    // The property delivers 5 while Subscribe is still running, so First has completed before the
    // call returns and the later 6 comes too late.
    Subscription subscription = property.AsObservable().First().Subscribe(seen.OnNext(), seen.OnCompleted());
    property.SetValue(6);
    EXPECT_EQ(seen.values, std::vector<int>{5});
    EXPECT_EQ(seen.completions, 1);
}

TEST(RxOperators, FirstOfAStreamThatEndsEmptyJustCompletes) {
    Subject<int> subject;
    Recorder<int> seen;
    Subscription subscription = subject.AsObservable().First().Subscribe(seen.OnNext(), seen.OnCompleted());
    // A source that ends without a value is no error for First: it passes on the completion alone.
    subject.OnCompleted();
    EXPECT_TRUE(seen.values.empty());
    EXPECT_EQ(seen.completions, 1);
}

// Steps: "L3" / "R3" push 3 on the left / right source, "L|" / "R|" complete it.
struct ZipCase {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> pairs;
    // Whether the steps must end the zipped stream; if so, both sources must have been let go as
    // well.
    bool completed;
};

class RxZip : public testing::TestWithParam<ZipCase> {};

TEST_P(RxZip, PairsTheNthValues) {
    const ZipCase& test = GetParam();
    Subject<int> left, right;
    Recorder<std::string> seen;
    Subscription subscription =
        left.AsObservable()
            .Zip(right.AsObservable(), [](int l, int r) { return std::to_string(l) + "+" + std::to_string(r); })
            .Subscribe(seen.OnNext(), seen.OnCompleted());
    for (const std::string& step : test.steps) {
        Subject<int>& side = step[0] == 'L' ? left : right;
        if (step[1] == '|') {
            side.OnCompleted();
        } else {
            // Everything after the side letter is the number, so a step may have several digits or
            // a sign.
            side.OnNext(std::stoi(step.substr(1)));
        }
    }
    EXPECT_EQ(seen.values, test.pairs);
    EXPECT_EQ(seen.completions, test.completed ? 1 : 0);
    // Only one side needs to complete for the zip to end, so the other one, still able to emit,
    // must be released too.
    if (test.completed) {
        EXPECT_FALSE(left.HasObservers());
        EXPECT_FALSE(right.HasObservers());
    }
}

// Completion depends on what is still queued. In the draining case 1 and 2 wait on the left when
// it completes, so 5 and 6 still find partners; the second pair empties the queue, the zip ends
// and 7 is ignored. If the completed side has nothing queued, no further pair is possible and the
// zip ends at once, even with 1 and 2 waiting opposite.
INSTANTIATE_TEST_SUITE_P(
    Cases, RxZip,
    testing::Values(ZipCase{"Alternating", {"L1", "R2", "L3", "R4"}, {"1+2", "3+4"}, false},
                    ZipCase{"LeftQueuesUntilRightArrives", {"L1", "L2", "L3", "R7", "R8"}, {"1+7", "2+8"}, false},
                    ZipCase{"RightQueuesUntilLeftArrives", {"R5", "R6", "L1"}, {"1+5"}, false},
                    ZipCase{"CompletedEmptySideEndsIt", {"L1", "R2", "L|", "R3"}, {"1+2"}, true},
                    ZipCase{
                        "CompletedSideDrainsItsQueueFirst", {"L1", "L2", "L|", "R5", "R6", "R7"}, {"1+5", "2+6"}, true},
                    ZipCase{"OtherSideCompletingWithValuesWaitingEndsIt", {"L1", "L2", "R|"}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RxOperators, ZipOfPropertiesPairsTheirCurrentValues) {
    ObservableProperty<int> a(1), b(10);
    Recorder<int> seen;
    Subscription subscription =
        a.AsObservable().Zip(b.AsObservable(), [](int x, int y) { return x + y; }).Subscribe(seen.OnNext());
    // Subscribing has already paired 1 with 10. This 2 waits for the other side's second value, so
    // the next result is 2 + 20 = 22 and no 12 appears in between.
    a.SetValue(2);
    b.SetValue(20);
    EXPECT_EQ(seen.values, (std::vector<int>{11, 22}));
}

TEST(RxOperators, RepeatResubscribesWithFreshStateAfterEachCompletion) {
    Subject<int> subject;
    Recorder<int> seen;
    Subscription subscription = subject.AsObservable().First().Repeat().Subscribe(seen.OnNext());
    // Each value uses up one First, which completes and is subscribed to anew in time for the next
    // value. A First that kept its state would let only the 1 through.
    for (int v : {1, 2, 3}) subject.OnNext(v);
    EXPECT_EQ(seen.values, (std::vector<int>{1, 2, 3}));
    // The repeat would go on as long as the subject emits, so Dispose must also release the round
    // that is currently armed.
    subscription.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

// Sources that would complete again the moment they are subscribed to: repeating them
// would never return, so the repeat completes instead.
TEST(RxOperators, RepeatOfASourceThatCompletesOnSubscribeEnds) {
    Subject<int> finished;
    finished.OnCompleted();
    ObservableProperty<int> property(4);
    struct Case {
        const char* name;
        Observable<int> source;
        std::vector<int> values;
    } cases[] = {
        {"CompletedSubject", finished.AsObservable(), {}},
        {"FirstOfAProperty", property.AsObservable().First(), {4}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Recorder<int> seen;
        // For the property, subscribing delivers 4 and completes within the same call, and another
        // round would only do the same again. One 4 and one completion show that the repeat
        // stopped after a single round.
        Subscription subscription = test.source.Repeat().Subscribe(seen.OnNext(), seen.OnCompleted());
        EXPECT_EQ(seen.values, test.values);
        EXPECT_EQ(seen.completions, 1);
    }
}

TEST(RxOperators, RepeatUntilDestroyedStopsWithTheOwner) {
    Subject<int> subject;
    auto owner = std::make_unique<Owner>();
    Recorder<int> seen;
    // The handle is kept and not added to the owner, so it is the operator that stops the stream.
    // Unlike AddTo, it reports the owner's end to the subscriber as a completion.
    Subscription subscription =
        subject.AsObservable().First().RepeatUntilDestroyed(*owner).Subscribe(seen.OnNext(), seen.OnCompleted());
    subject.OnNext(1);
    subject.OnNext(2);
    owner.reset();
    subject.OnNext(3);
    subject.OnNext(4);
    EXPECT_EQ(seen.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(seen.completions, 1);
    EXPECT_FALSE(subject.HasObservers());
}

// --- The guarded press: down and up times zipped in pairs, only presses shorter than
// a second, one at a time, re-armed until the button goes away.

constexpr double kLongPress = 1.0;

struct PressFixture {
    Subject<double> pointerDown, pointerUp;
    // Held by pointer so that a test can destroy the button at any moment, even from inside onAct.
    std::unique_ptr<Owner> button = std::make_unique<Owner>();
    std::vector<int> actedMs;  // press length of every accepted press, in milliseconds
    std::function<void()> onAct;

    PressFixture() {
        // Where stands before First so that a rejected press does not use up the round. Once a
        // press is accepted, First completes and the repeat builds a new Zip with empty queues.
        // Lengths are rounded because 2.3 - 2.0 lies slightly below 0.3 in binary and would be cut
        // to 299 ms. The callback captures this, so the fixture must stay where it was built.
        pointerDown.AsObservable()
            .Zip(pointerUp.AsObservable(), [](double down, double up) { return up - down; })
            .Where([](double length) { return length > 0.0 && length < kLongPress; })
            .Select([](double length) { return static_cast<int>(std::lround(length * 1000)); })
            .First()
            .RepeatUntilDestroyed(*button)
            .Subscribe([this](int ms) {
                // Recorded before onAct runs, because the action may destroy the button and with
                // it the whole rule.
                actedMs.push_back(ms);
                if (onAct) onAct();
            })
            .AddTo(*button);
    }

    void Play(const std::vector<std::pair<char, double>>& events) {
        // Any kind other than 'D' counts as pointer up. Times are only values passed along in list
        // order; no clock is involved.
        for (auto [kind, time] : events) (kind == 'D' ? pointerDown : pointerUp).OnNext(time);
    }
};

struct PressCase {
    const char* name;
    std::vector<std::pair<char, double>> events;  // 'D' pointer down, 'U' pointer up, at a time in seconds
    std::vector<int> actedMs;
};

class RxGuardedPress : public testing::TestWithParam<PressCase> {};

TEST_P(RxGuardedPress, ActsOnlyOnShortPresses) {
    PressFixture fixture;
    fixture.Play(GetParam().events);
    EXPECT_EQ(fixture.actedMs, GetParam().actedMs);
}

// Both limits are exclusive, so lengths of exactly 0.0 and 1.0 are refused. In the last case the
// up at 0.5 pairs with the down at 0.0 and gives 500. Had the down at 0.1 stayed queued, the up at
// 2.3 would pair with it as 2.2 seconds and the tap would be lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, RxGuardedPress,
    testing::Values(
        PressCase{"QuickTapActsOnce", {{'D', 0.0}, {'U', 0.5}}, {500}},
        PressCase{"LongPressDoesNothing", {{'D', 0.0}, {'U', 1.5}}, {}},
        PressCase{"OneSecondIsAlreadyTooLong", {{'D', 0.0}, {'U', 1.0}}, {}},
        PressCase{"ZeroLengthDoesNothing", {{'D', 2.0}, {'U', 2.0}}, {}},
        PressCase{"TwoQuickTapsActTwice", {{'D', 0.0}, {'U', 0.2}, {'D', 0.5}, {'U', 0.8}}, {200, 300}},
        PressCase{"LongPressThenQuickTapActsOnceForTheTap", {{'D', 0.0}, {'U', 1.5}, {'D', 2.0}, {'U', 2.4}}, {400}},
        PressCase{"QuickLongQuickActsTwice",
                  {{'D', 0.0}, {'U', 0.1}, {'D', 1.0}, {'U', 3.0}, {'D', 4.0}, {'U', 4.6}},
                  {100, 600}},
        // The second, unmatched press start is forgotten when the accepted press re-arms
        // the rule, so the next tap is measured from its own start.
        PressCase{"UnmatchedPressStartIsForgottenAfterAnAcceptedPress",
                  {{'D', 0.0}, {'D', 0.1}, {'U', 0.5}, {'D', 2.0}, {'U', 2.3}},
                  {500, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RxGuardedPressOwner, DestroyedButtonStopsEverything) {
    PressFixture fixture;
    fixture.Play({{'D', 0.0}, {'U', 0.3}});
    fixture.button.reset();
    // Both presses last 0.2 seconds and would be accepted if the button still existed.
    fixture.Play({{'D', 1.0}, {'U', 1.2}, {'D', 2.0}, {'U', 2.2}});
    EXPECT_EQ(fixture.actedMs, std::vector<int>{300});
    EXPECT_FALSE(fixture.pointerDown.HasObservers());
    EXPECT_FALSE(fixture.pointerUp.HasObservers());
}

TEST(RxGuardedPressOwner, ActionThatDestroysTheButtonEndsTheRuleCleanly) {
    PressFixture fixture;
    // The button dies in the middle of a delivery, just when the rule would re-arm itself. It must
    // not subscribe again, or the second tap would add 200 and the subjects would keep observers.
    fixture.onAct = [&] { fixture.button.reset(); };
    fixture.Play({{'D', 0.0}, {'U', 0.3}, {'D', 1.0}, {'U', 1.2}});
    EXPECT_EQ(fixture.actedMs, std::vector<int>{300});
    EXPECT_FALSE(fixture.pointerDown.HasObservers());
    EXPECT_FALSE(fixture.pointerUp.HasObservers());
}

// --- Application pause ------------------------------------------------------------

TEST(RxApplicationPause, IsOneStreamForTheWholeProcess) {
    EXPECT_EQ(&ApplicationPause(), &ApplicationPause());
    // The stream outlives this test, so the subscription must end before the recorder does;
    // declaring the recorder first ensures that order.
    Recorder<bool> paused;
    Subscription subscription =
        ApplicationPause().AsObservable().Where([](bool p) { return p; }).Subscribe(paused.OnNext());
    ApplicationPause().OnNext(true);
    ApplicationPause().OnNext(false);
    EXPECT_EQ(paused.values, std::vector<bool>{true});
}

}  // namespace
}  // namespace engine::rx
