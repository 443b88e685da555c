#pragma once
// Every test fails when the code names a control, menu item or status panel that does
// not exist (test_main installs the handler). A test that looks for such a name on
// purpose collects the reports instead, for its lifetime.
//
//   testing_support::MissingNames missing;
//   EXPECT_EQ(status->panel(3), nullptr);
//   EXPECT_EQ(missing.reports().size(), 1u);
#include <QString>
#include <QStringList>

namespace testing_support {

class MissingNames {
 public:
  MissingNames();
  ~MissingNames();
  MissingNames(const MissingNames&) = delete;
  MissingNames& operator=(const MissingNames&) = delete;
  const QStringList& reports() const { return reports_; }

 private:
  QStringList reports_;
};

// The handler of test_main: the report fails the running test.
void failOnMissingNames();

}  // namespace testing_support
