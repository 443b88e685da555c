#pragma once
// The pictures of the picture buttons (the toolbars of the offers window and the browser,
// the browser's buttons without caption), by name in the picture theme the application
// uses (platform/ui/application_setup.h). One picture per command, the same in both
// windows: a house for offers, a person for requests, a banknote for the rates (lei, euro and
// dollars alike).
//
//   button->setIcon(QIcon::fromTheme(kPozaCursValutar));

inline constexpr char kPozaAdaugare[] = "list-add";
inline constexpr char kPozaModificare[] = "document-edit";
inline constexpr char kPozaStergere[] = "edit-delete";
inline constexpr char kPozaCautare[] = "edit-find";
inline constexpr char kPozaGolire[] = "edit-clear-all";  // the panel or the criteria emptied
inline constexpr char kPozaPrintare[] = "document-print";
inline constexpr char kPozaTelefon[] = "call-start";
inline constexpr char kPozaOperatiiSpeciale[] = "view-list-details";
inline constexpr char kPozaRaportCautari[] = "system-search";  // the search and matching browser
inline constexpr char kPozaCursValutar[] = "view-financial-account-cash";
inline constexpr char kPozaOferte[] = "go-home";
inline constexpr char kPozaCereri[] = "im-user";
inline constexpr char kPozaIntrariOferte[] = "go-home";
inline constexpr char kPozaIntrariCereri[] = "list-add-user";
inline constexpr char kPozaTranzactie[] = "dialog-ok-apply";  // "Executã tranzactia"
