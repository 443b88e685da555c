#include "rates/parity_link.h"

#include "offers/offers_window.h"
#include "platform/format.h"

bool paritate_de_refacut(const QString& sursaData4, const QString& textPanou2, const QDate& data) {
  if (sursaData4.isEmpty() || !data.isValid()) return false;
  return textPanou2.toUpper().contains(platform::Format(data, QStringLiteral("dd/mmm/yyyy")).toUpper());
}

void reimprospatare_paritate(std::initializer_list<QDate> date) {
  if (!platform::ui::isLoaded<Form1>()) return;
  Form1& f = platform::ui::form<Form1>();
  if (!f.Data4 || !f.StatusBar1) return;
  const QString sursa = f.Data4->recordSource();
  const QString panou = f.StatusBar1->panelText(2);
  for (const QDate& d : date) {
    if (paritate_de_refacut(sursa, panou, d)) {
      f.paritate();
      return;
    }
  }
}
