#pragma once
// The offers of a generated agency, as its agents type them: long client names (a company
// "SC IMOBILIARE-2000-INVEST-GRUP SRL"), phone lists with blanks and without, in each
// notation agents use ("0722123456/0744555666/0721000111",
// "+40722123456/+40744555666/+40721000111", "0722-123-456/0744-555-666",
// "0722.123.456/0744.555.666", "0722123456-0744555666"), streets with their numbers ("<BD.
// 21 DECEMBRIE 1989>"), addresses typed without blanks
// ("STR.GENERAL-CONSTANTIN-BUDIŞTEANU NR.12,BL.A3,SC.B,ET.4,AP.45",
// "STR.MIHAI-EMINESCU-NR.12-BL.A3-SC.B-ET.4-AP.45"), a link in a remark, codes with a blank
// ("AP 29863"), lists of zones and localities, "<CASÃ DE VACANTÃ>", "<SEMIDECOMANDAT>",
// intermediate floors, amounts in the millions and any-price offers (-1) in every price
// column, per m² too. For the tests that print, show or search what an agency really
// holds rather than the shortest values that pass.
//
//   for (int i = 0; i < 40; ++i) insertOffer(db, "vanzari", agencyOffer(i, day));
//
// And values of the kinds agents type, drawn at random from their notations (seeded by the
// caller, so that a failure replays): clients and companies, phone lists in every
// notation, addresses typed with dashes, commas and dots, e-mails, links; a large agency's
// offers, each with a client, phones, an address and a remark of its own.
//
//   std::mt19937 random(seed);
//   o["Tel client"] = typedPhones(random);
#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>
#include <random>
#include <vector>

namespace testing_support {

// Offer i of the agency (the values go round their lists, each list of another length, so
// that forty offers hold every value in many combinations), entered on `day`: the columns
// by name, for insertOffer. Its code holds 29856 + i: "A29856", or "AP 29863" for offers
// 7, 17, 27 …. Offers 4, 9, 14 … take any price in Lei, USD and EURO, offers 5, 11, 17 …
// in the three prices per m²; offers 3, 14, 25 … stand on an intermediate floor.
QMap<QString, QVariant> agencyOffer(int i, const QDate& day);

// A client: a name or a company of one to seven parts ("SC IMOBILIARE-2000-INVEST SRL",
// "POPESCU / MARIA").
QString typedClient(std::mt19937& random);
// One to four phones, each in one of the notations ("0722123456", "+40722123456",
// "0722-123-456", "0722.123.456", "0722 123 456"), between them "/", "-", ", ", " / " or ";".
QString typedPhones(std::mt19937& random);
// An address typed without blanks or with a few ("STR.MIHAI-EMINESCU,NR.12 BL.A3").
QString typedAddress(std::mt19937& random);
// A remark with a link ("VEZI https://www.imobiliare-iasi.ro/oferte/casa-copou?cod=29856").
QString typedRemark(std::mt19937& random);
// An e-mail ("ION.POPESCU1980@YAHOO.COM").
QString typedEmail(std::mt19937& random);
// A link alone ("https://www.imobiliare-iasi.ro/oferte/apartament-3-camere?cod=29856").
QString typedLink(std::mt19937& random);
// A company's name typed as one word of 40 to 70 letters ("SCIMOBILIARECONSTRUCTINVEST…").
QString typedLongWord(std::mt19937& random);
// An IBAN ("RO49RNCB0082004512340001").
QString typedIban(std::mt19937& random);

// Offer i of a large agency: agencyOffer(i, day) with its own client, phones, address and
// remark (typed values) and a code no other offer holds.
QMap<QString, QVariant> typedAgencyOffer(int i, const QDate& day, std::mt19937& random);

// A generated agency of `count` offers at the shares a real agency's offers hold, drawn at
// random (seeded by the caller, so that a failure replays), of one of two kinds: its values
// those of agencyOffer (going round the agency's lists), or, with
// `ownValues`, each offer with a client, phones, an address and a remark of its own. Rentals
// are about 40 % of the offers ("<INCHIRIERE>", a few of them "<VANZARE><INCHIRIERE>"), the
// rest sales; an intermediate floor ("INTERMEDIAR") about one in twenty; prices of three to
// six digits (rentals by the month), and in about one offer in a hundred and fifty an amount
// in the millions with its decimals ("1,089,518.83"); phones of ten digits in every notation,
// and in about one in a hundred one of eleven to fifteen digits typed as one run
// ("0040722123456") or with a "/" after it; codes "A1", "A2" … and in about one in a hundred
// and fifty one of five to eight characters ("A1000", "AP 12345"); a company typed as one long
// word in about one client in a hundred. Without `rareValues`, none of the long company and
// the long phones (values one row in a hundred holds, which steer no width nor the pages a
// print weighs): every row counts.
//
//   std::mt19937 random(seed);
//   const std::vector<QMap<QString, QVariant>> offers = randomAgency(845, random, true);
std::vector<QMap<QString, QVariant>> randomAgency(int count, std::mt19937& random, bool ownValues, bool rareValues = true);

}  // namespace testing_support
