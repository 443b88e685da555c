/*
 * Sends reports of missing names to a test failure or, while a MissingNames lives, into its list.
 */
#include "support/missing_names.h"

#include <gtest/gtest.h>

#include "platform/ui/form.h"

namespace testing_support {

void failOnMissingNames() {
  platform::ui::setMissingNameHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
}

MissingNames::MissingNames() {
  platform::ui::setMissingNameHandler([this](const QString& what) { reports_ << what; });
}

// Puts back the failing handler, not whichever one was set before it.
MissingNames::~MissingNames() { failOnMissingNames(); }

}  // namespace testing_support
