/*
 * Stands in for the user at the dialogs of a test: the constructor sets two hooks, one for the
 * common dialogs and one for the printer set-up, and both take their answers from queues the test
 * filled beforehand. Answers go out in the order they were queued, but the two queues are apart,
 * so the order between a common dialog and a printer set-up is not checked. The destructor takes
 * the hooks away and reports what was left over.
 */
#include "support/dialog_script.h"

#include <gtest/gtest.h>

namespace testing_support {

using platform::ui::DialogAnswer;
using platform::ui::DialogKind;
using platform::ui::DialogRequest;

namespace {
const char* kindName(DialogKind k) {
  switch (k) {
    case DialogKind::Open: return "open";
    case DialogKind::Save: return "save";
    case DialogKind::Folder: return "folder";
    case DialogKind::Font: return "font";
    case DialogKind::Color: return "colour";
  }
  return "?";
}
}  // namespace

DialogScript::DialogScript() {
  // Both hooks hold this object's address, so it must outlive them: copying is deleted and the
  // destructor clears them.
  platform::ui::setDialogHook([this](const DialogRequest& r) { return answer(r); });
  platform::setPrinterSetupHook([this](const QStringList&, const platform::PrinterSetupChoice&)
                                    -> std::optional<platform::PrinterSetupChoice> {
    if (printers_.empty()) {
      ADD_FAILURE() << "unexpected printer set-up dialog";
      return std::nullopt;
    }
    const bool confirmed = printers_.front().has_value();
    // Copied before pop_front(), which destroys the element; an empty optional in the queue stands
    // for a cancelled set-up.
    const platform::PrinterSetupChoice choice = confirmed ? *printers_.front() : platform::PrinterSetupChoice{};
    printers_.pop_front();
    if (!confirmed) return std::nullopt;
    return choice;
  });
}

DialogScript::~DialogScript() {
  platform::ui::setDialogHook({});
  platform::setPrinterSetupHook({});
  EXPECT_TRUE(expected_.empty()) << "expected " << (expected_.empty() ? "" : kindName(expected_.front().kind))
                                 << " dialog not shown";
  EXPECT_TRUE(printers_.empty()) << "expected printer set-up dialog not shown";
}

DialogScript& DialogScript::expect(DialogKind kind, const DialogAnswer& answer, const QString& titlePart) {
  expected_.push_back({kind, answer, titlePart});
  return *this;
}

DialogScript& DialogScript::expectFile(DialogKind kind, const QString& fileName, const QString& titlePart) {
  DialogAnswer a;
  a.accepted = true;
  a.fileName = fileName;
  return expect(kind, a, titlePart);
}

DialogScript& DialogScript::expectCancel(DialogKind kind, const QString& titlePart) {
  return expect(kind, DialogAnswer{}, titlePart);
}

DialogScript& DialogScript::expectPrinter(const platform::PrinterSetupChoice& choice) {
  printers_.push_back(choice);
  return *this;
}

DialogScript& DialogScript::expectPrinterCancel() {
  printers_.push_back(std::nullopt);
  return *this;
}

DialogAnswer DialogScript::answer(const DialogRequest& r) {
  // Recorded first, so shown() also holds a dialog that was not expected.
  shown_.push_back(r);
  if (expected_.empty()) {
    ADD_FAILURE() << "unexpected " << kindName(r.kind) << " dialog \"" << r.title.toStdString() << "\"";
    return DialogAnswer{};
  }
  Expectation e = expected_.front();
  expected_.pop_front();
  // One side is a std::string so that the names are compared as text, not as pointers. A wrong
  // kind fails the test but still uses up the expectation and returns its answer.
  EXPECT_EQ(kindName(r.kind), std::string(kindName(e.kind))) << "dialog \"" << r.title.toStdString() << "\"";
  if (!e.titlePart.isEmpty()) {
    EXPECT_TRUE(r.title.contains(e.titlePart))
        << "dialog \"" << r.title.toStdString() << "\" where \"" << e.titlePart.toStdString() << "\" was expected";
  }
  return e.answer;
}

}  // namespace testing_support
