// The check every test ends with: what a test leaves for the event loop is seen, named and
// cancelled before the next test, not run in the middle of it.
#include <gtest/gtest.h>

#include <QTimer>

#include "support/leftovers.h"

namespace {

class Target : public QObject {};

TEST(Leftovers, ASingleShotStillToFireIsNamedAndCancelled) {
  bool fired = false;
  QTimer::singleShot(60000, [&fired] { fired = true; });
  EXPECT_TRUE(testing_support::leftovers().contains("QTimer::singleShot (60000 ms)"));
  testing_support::closeLeftovers();
  EXPECT_FALSE(testing_support::leftovers().join("; ").contains("singleShot"))
      << testing_support::leftovers().join("; ").toStdString();
  EXPECT_FALSE(fired);
}

TEST(Leftovers, AQueuedCallToAnObjectOfOursIsNamed) {
  Target target;
  int calls = 0;
  QTimer::singleShot(0, &target, [&calls] { ++calls; });
  QMetaObject::invokeMethod(&target, [&calls] { ++calls; }, Qt::QueuedConnection);
  const QString call = "queued call to (anonymous namespace)::Target";
  EXPECT_EQ(testing_support::deliverQueuedCalls(), QStringList({call, call}));
  EXPECT_EQ(calls, 2) << "delivered, so that they do not run in the next test";
  EXPECT_TRUE(testing_support::deliverQueuedCalls().isEmpty());
}

}  // namespace
