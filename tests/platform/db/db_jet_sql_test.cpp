// The Jet dialect on the real layer: rewrites, functions and the text collation.
#include <gtest/gtest.h>

#include <atomic>

#include "db_fixture.h"
#include "platform/db/jet_sql.h"
#include "platform/format.h"

using namespace platform::db;

namespace {

struct Rewrite {
  const char* jet;
  const char* sqlite;
};

TEST(JetSql, RewritesOutsideQuotedText) {
  const Rewrite cases[] = {
      {"select * from valute where Data between #3/01/2004# and #3/31/2004# order by data asc",
       "select * from valute where Data between '2004-03-01' and '2004-03-31' order by data asc"},
      {"select * from t where d = #01/31/2004 13:05:00#", "select * from t where d = '2004-01-31 13:05:00'"},
      {"select top 1 imobil, cod, id from vanzari order by id desc;",
       "select imobil, cod, id from vanzari order by id desc LIMIT 1"},
      {"SELECT DISTINCT TOP 5 a FROM t", "SELECT DISTINCT a FROM t LIMIT 5"},
      {"select distinctrow data from vanzari where x = 1", "select data from vanzari where x = 1"},
      {"delete * from vanzari where ID = 12;", "delete from vanzari where ID = 12;"},
      {"DELETE  *  FROM t", "DELETE  FROM t"},
      {"where isnull(agent) = True and isnull (EURO)= false",
       "where jet_isnull(agent) = -1 and jet_isnull (EURO)= 0"},
      // Quoted texts and bracketed names are left alone.
      {"select 'top 1 True #1/2/2003# delete * from' from [True/False top] where a = 'it''s true'",
       "select 'top 1 True #1/2/2003# delete * from' from [True/False top] where a = 'it''s true'"},
      {"select t.true, [Lei/m²] from t", "select t.true, [Lei/m²] from t"},
      {"select x from t where y = #not a date#", "select x from t where y = #not a date#"},
      {"SELECT a FROM t LEFT JOIN u ON t.id = u.id WHERE a BETWEEN 1 AND 2",
       "SELECT a FROM t LEFT JOIN u ON t.id = u.id WHERE a BETWEEN 1 AND 2"},
  };
  for (const Rewrite& c : cases)
    EXPECT_EQ(translateJetSql(QString::fromUtf8(c.jet)), QString::fromUtf8(c.sqlite)) << c.jet;
}

TEST(JetSql, CollationComparesWithoutCaseRomanianLettersIncluded) {
  EXPECT_EQ(compareText(u"ţara", u"ŢARA"), 0);
  EXPECT_EQ(compareText(u"ţara", u"ȚARA"), 0);  // cedilla and comma forms
  EXPECT_EQ(compareText(u"şcoala", u"ȘCOALA"), 0);
  EXPECT_EQ(compareText(QString::fromUtf8("Adãugare"), QString::fromUtf8("ADÃUGARE")), 0);
  EXPECT_EQ(compareText(u"ÎNCHIDE", u"închide"), 0);
  EXPECT_EQ(compareText(u"ÂINE", u"âine"), 0);
  // Romanian order: a < ă < â < b, s < ș < t < ț < u; letters are not equal to their
  // accented forms.
  EXPECT_LT(compareText(u"a", QString::fromUtf8("ã")), 0);
  EXPECT_LT(compareText(QString::fromUtf8("ã"), u"â"), 0);
  EXPECT_LT(compareText(u"âz", u"b"), 0);
  EXPECT_LT(compareText(u"sz", u"ş"), 0);
  EXPECT_LT(compareText(u"Şz", u"t"), 0);
  EXPECT_LT(compareText(u"tz", u"Ţ"), 0);
  EXPECT_LT(compareText(u"Ţz", u"u"), 0);
  EXPECT_LT(compareText(u"<ORICE>", u"A"), 0);
  EXPECT_LT(compareText(u"ab", u"abc"), 0);
  EXPECT_EQ(instrText(u"<CENTRU><GARA>", u"<gara>"), 9);
  EXPECT_EQ(instrText(u"abcabc", u"C", 4), 6);
  EXPECT_EQ(instrText(u"abc", u"", 2), 2);
  EXPECT_EQ(instrText(u"abc", u"x"), 0);
}

TEST(JetSql, DateValueReadsTheProgramsDateForms) {
  EXPECT_EQ(dateValue(QStringLiteral("31/ian/2004")), QDate(2004, 1, 31));
  EXPECT_EQ(dateValue(QStringLiteral("31/IAN/2004")), QDate(2004, 1, 31));
  // Texts written while the months were English keep their day.
  EXPECT_EQ(dateValue(QStringLiteral("31/Jan/2004")), QDate(2004, 1, 31));
  EXPECT_EQ(dateValue(QStringLiteral("31/JAN/2004")), QDate(2004, 1, 31));
  EXPECT_EQ(dateValue(QStringLiteral("31/01/2004")), QDate(2004, 1, 31));
  EXPECT_EQ(dateValue(QStringLiteral("2004-01-31")), QDate(2004, 1, 31));
  EXPECT_EQ(dateValue(QStringLiteral("2004-01-31 10:20:30")), QDate(2004, 1, 31));
  EXPECT_FALSE(dateValue(QStringLiteral("31/13/2004")));
  EXPECT_EQ(storedDateTime(QDateTime(QDate(2004, 1, 31), QTime(0, 0))), QStringLiteral("2004-01-31"));
  EXPECT_EQ(storedDateTime(QDateTime(QDate(2004, 1, 31), QTime(9, 5, 7))), QStringLiteral("2004-01-31 09:05:07"));
}

class JetStatements : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    db_ = openDb();
    createOffers(db_);
    const QString ins = QStringLiteral(
        "insert into vanzari (data, Client, [Tel client], zona, agent, EURO, [EURO/m²], [Supr teren], etaj, "
        "tranzactionare) values (?,?,?,?,?,?,?,?,?,?)");
    const QVariant null;
    run(db_, ins, {QDate(2004, 1, 31), "POPESCU", "111", "<CENTRU><GARA>", "<ION>", 12500.0, 500.0, null, 2, "DA"});
    run(db_, ins, {QDate(2004, 2, 15), QString::fromUtf8("ŢURCANU"), "222", "<ORICE>", null, null, null, 300.0, -1, "NU"});
    run(db_, ins, {QDate(2004, 3, 1), "ionescu", "333", "<GARA>", "<ANA>", 40000.5, 1000.0, 150.5, 0, "da"});
    run(db_, ins, {QDate(2004, 1, 31), QString::fromUtf8("şerban"), "444", "<CENTRU>", "<ION>", 9000.0, null, null, 1, "nu"});
    run(db_, QStringLiteral("create table cumparari (ID INTEGER PRIMARY KEY AUTOINCREMENT, zona %1, EURO DOUBLE)")
                 .arg(textColumnType()));
    run(db_, QStringLiteral("insert into cumparari (zona, EURO) values ('<gara>', 20000), ('<NORD>', 5000)"));
  }

  // The rows of a query, each row's columns joined by "|", Null as "<null>".
  QStringList rows(const QString& sql) {
    Recordset rs = db_.openRecordset(sql);
    EXPECT_TRUE(rs.isOpen()) << sql.toStdString() << ": " << rs.lastError().description.toStdString();
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r) {
      QStringList cols;
      for (int f = 0; f < rs.fieldCount(); ++f) {
        const QVariant v = rs.value(r, f);
        cols << (v.isValid() ? v.toString() : QStringLiteral("<null>"));
      }
      out << cols.join(u'|');
    }
    return out;
  }

  platform::db::Database db_;
};

// A rule of the program's own, added to every connection as the program adds its own: the
// value it was given, by kind; a text that begins with "=" as it is; a text "n" as a number.
std::atomic<int> gApeluriRegula{0};
QVariant regulaProgramului(const QVariant& v) {
  ++gApeluriRegula;
  if (v.isNull()) return QVariant();
  switch (v.typeId()) {
    case QMetaType::LongLong: return QStringLiteral("integer ") + v.toString();
    case QMetaType::Double: return QStringLiteral("real ") + v.toString();
    default: break;
  }
  const QString t = v.toString();
  if (t.startsWith(u'=')) return v;
  if (t == QLatin1String("n")) return 42;
  return QStringLiteral("text ") + t;
}
// What the rule gives told from a text's bytes, without reading it: a text with "=" first
// as it is; one with "#" first as "text " and the rest, written out (the rule itself would
// give the same); any other read by the rule.
platform::db::SqlTextFast dupaOcteti(const char* utf8, int size, std::string& out) {
  using platform::db::SqlTextFast;
  if (size > 0 && utf8[0] == '=') return SqlTextFast::Unchanged;
  if (size == 0 || utf8[0] != '#') return SqlTextFast::Read;
  out = "text ";
  out.append(utf8, static_cast<size_t>(size));
  return SqlTextFast::Written;
}
const bool kRegulaAdaugata =
    (platform::db::addSqlFunction("regula_programului", regulaProgramului, dupaOcteti), true);

// The program's function reaches every statement of a connection: each kind of value as
// it is stored, Null as Null, its results by kind, and a text it keeps (known by its bytes,
// or given back as it came) passed on as stored, a blank and a zero byte within it too.
TEST_F(JetStatements, AProgramsFunctionReadsEachValueAsStored) {
  (void)kRegulaAdaugata;
  run(db_, "insert into cumparari (zona, EURO) values ('= Ş <x> ' || char(0) || 'y', 2.5)");
  EXPECT_EQ(rows("select regula_programului(ID), regula_programului(EURO), regula_programului(zona), "
                 "regula_programului(agent) from vanzari where ID = 2"),
            QStringList{"integer 2|<null>|text <ORICE>|<null>"});
  EXPECT_EQ(rows("select regula_programului(EURO), regula_programului('n') + 1, typeof(regula_programului('n')) "
                 "from cumparari where ID = 1"),
            QStringList{"real 20000|43|integer"});
  const int inainte = gApeluriRegula;
  Recordset rs = db_.openRecordset(QStringLiteral("select regula_programului(zona), regula_programului(?) from "
                                                  "cumparari where EURO = 2.5"),
                                   {QString::fromUtf8("=ţ")});
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.value(0, 0).toString(), QString::fromUtf8("= Ş <x> ") + QChar(0) + u'y');
  EXPECT_EQ(rs.value(0, 1).toString(), QString::fromUtf8("=ţ"));
  EXPECT_EQ(gApeluriRegula, inainte) << "a text known unchanged by its bytes is not read";
  EXPECT_EQ(rows("select count(*) from cumparari where regula_programului(zona) = zona"), QStringList{"1"});
  const int scrise = gApeluriRegula;
  EXPECT_EQ(rows(QString::fromUtf8("select regula_programului('#ţ <a> '), regula_programului('#') || '|', "
                                   "regula_programului('#x') = 'text #x'")),
            QStringList{QString::fromUtf8("text #ţ <a> |text #||1")});
  EXPECT_EQ(gApeluriRegula, scrise) << "a text written from its bytes is not read";
}

TEST_F(JetStatements, EachConstructGivesJetsRows) {
  struct Case {
    const char* sql;
    QStringList expected;
  };
  const Case cases[] = {
      // instr: 1-based, without regard to case, 2 and 3 arguments, on lcase too.
      {"select ID from vanzari where instr(zona, '<gara>')<>0 order by ID", {"1", "3"}},
      {"select ID from vanzari where instr(lcase(zona), '<GARA>')<>0 order by ID", {"1", "3"}},
      {"select instr([zona], '<GARA>'), instr(3, 'abcabc', 'C'), instr(4, 'abcabc', 'c') from vanzari where ID = 1",
       {"9|3|6"}},
      {"select instr(agent, '<x>') from vanzari where ID = 2", {"<null>"}},
      // Text equality without regard to case, Romanian letters and both forms included.
      {"select ID from vanzari where Client = 'ţurcanu'", {"2"}},
      {"select ID from vanzari where Client = 'ȚURCANU'", {"2"}},
      {"select ID from vanzari where Client = 'ȘERBAN'", {"4"}},
      {"select ID from vanzari where tranzactionare = 'da' order by ID", {"1", "3"}},
      {"select Client from vanzari order by Client", {"ionescu", "POPESCU", "şerban", "ŢURCANU"}},
      // lcase, ucase, len (Null gives Null; numbers by their text), isnull.
      {"select lcase(Client), ucase(Client) from vanzari where ID = 2", {"ţurcanu|ŢURCANU"}},
      {"select len(EURO), len(agent), len(Client), len([Supr teren]) from vanzari where ID = 3", {"7|5|7|5"}},
      {"select len(agent) from vanzari where ID = 2", {"<null>"}},
      {"select ID from vanzari where len([agent]) <> 0 And len(euro)*len([EURO/m²])<>0 order by ID", {"1", "3"}},
      {"select ID from vanzari where isnull(EURO)= false order by ID", {"1", "3", "4"}},
      {"select ID from vanzari where isnull(agent) = True", {"2"}},
      {"select ID from vanzari where isnull(agent) = true and isnull(EURO)= False", {}},
      // DateValue of the stored form, dd/mmm/yyyy (any case, Romanian or older English
      // months) and the short date.
      {"select ID from vanzari where data = DateValue('31/ian/2004') order by ID", {"1", "4"}},
      {"select ID from vanzari where DATA = DATEVALUE('31/IAN/2004') order by ID", {"1", "4"}},
      {"select ID from vanzari where data = DateValue('31/Jan/2004') order by ID", {"1", "4"}},
      {"select ID from vanzari where data = DateValue('15/02/2004')", {"2"}},
      {"select DateValue(data) from vanzari where ID = 3", {"2004-03-01"}},
      {"select count(*), sum(euro) from vanzari where (data between DateValue('01/01/2004') and "
       "DateValue('29/02/2004'))",
       {"3|21500"}},
      // Date literals, between and ordering on the stored form.
      {"select ID from vanzari where data = #01/31/2004# order by ID", {"1", "4"}},
      {"select ID from vanzari where Data between #2/01/2004# and #3/31/2004# order by data asc", {"2", "3"}},
      {"select ID from vanzari order by data desc, ID", {"3", "2", "1", "4"}},
      // top, distinctrow (ignored on one table, as Jet does), mixed case.
      {"select top 1 ID from vanzari order by ID desc;", {"4"}},
      {"SeLeCt ToP 2 ID FrOm vanzari OrDeR bY ID", {"1", "2"}},
      {"select distinctrow data from vanzari where data = DateValue('31/01/2004')", {"2004-01-31", "2004-01-31"}},
      {"select DISTINCT data from vanzari where data = DateValue('31/01/2004')", {"2004-01-31"}},
      {"select max(id) as xxx from vanzari", {"4"}},
      // Bracketed names with blanks, "/" and "²"; True and False.
      {"select [EURO/m²], [Tel client] from vanzari where [Supr teren] > 200", {"<null>|222"}},
      {"select True, False from vanzari where ID = 1", {"-1|0"}},
      {"select ID from vanzari where etaj between 1 AND 2 order by ID", {"1", "4"}},
      // LEFT JOIN with a condition of any kind.
      {"select vanzari.ID, cumparari.ID from vanzari LEFT JOIN cumparari ON "
       "instr(lcase(vanzari.[zona]), lcase(cumparari.[zona]))<>0 order by vanzari.ID",
       {"1|1", "2|<null>", "3|1", "4|<null>"}},
      {"select vanzari.ID from vanzari, cumparari where (vanzari.[EURO] <= cumparari.[EURO] AND "
       "cumparari.[EURO]<>0 AND vanzari.[EURO]<>0 and LEN(vanzari.[EURO])<>0 or cumparari.[EURO]=-1) "
       "order by vanzari.ID, cumparari.ID",
       {"1", "4"}},
      // Val.
      {"select Val('12.5abc'), Val(' 7'), Val('x') from vanzari where ID = 1", {"12.5|7|0"}},
      // Trim takes away every kind of blank at both ends; StrComp compares as the collation,
      // or by the characters' codes with the mode 0; Null gives Null.
      {"select Trim(' a b '), trim(char(9) || 'x' || char(13) || char(10)), TRIM('\xC2\xA0y\xE3\x80\x80') from vanzari "
       "where ID = 1",
       {"a b|x|y"}},
      {"select StrComp('ţurcanu', 'ȚURCANU'), strcomp('ţ', 'Ț', 0), strcomp('a', 'B'), StrComp('b', 'A', 1) from "
       "vanzari where ID = 1",
       {"0|-1|-1|1"}},
      {"select Trim(agent), StrComp(agent, 'x'), StrComp('x', agent, 1) from vanzari where ID = 2",
       {"<null>|<null>|<null>"}},
      {"select ID from vanzari where StrComp(Trim(' ' || Client || char(9)), 'IONESCU') = 0", {"3"}},
  };
  for (const Case& c : cases) EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

// Every month: the day the formatter writes ("13/ian/2026", "dd-mmm-yyyy" too, and in
// capitals as the parity line compares it) is the day DateValue gives back in a statement,
// and the English text of the same day, written before, gives the same day.
TEST_F(JetStatements, EveryMonthTheFormatterWritesReadsBackThroughDateValue) {
  const char* const romanian[12] = {"ian", "feb", "mar", "apr", "mai", "iun", "iul", "aug", "sep", "oct", "noi", "dec"};
  const char* const english[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 1; m <= 12; ++m) {
    const QDate day(2026, m, 13);
    SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
    const QString shown = platform::Format(day, QStringLiteral("dd/mmm/yyyy"));
    EXPECT_EQ(shown, QStringLiteral("13/%1/2026").arg(QLatin1String(romanian[m - 1])));
    EXPECT_EQ(platform::Format(day, QStringLiteral("dd-mmm-yyyy")),
              QStringLiteral("13-%1-2026").arg(QLatin1String(romanian[m - 1])));
    const QString old = QStringLiteral("13/%1/2026").arg(QLatin1String(english[m - 1]));
    for (const QString& text : {shown, shown.toUpper(), platform::Format(day, QStringLiteral("dd-mmm-yyyy")), old}) {
      EXPECT_EQ(dateValue(text), day) << text.toStdString();
      EXPECT_EQ(db_.scalar(QStringLiteral("select DateValue(?)"), {text}).toString(), storedDate(day))
          << text.toStdString();
    }
  }
}

TEST_F(JetStatements, DeleteStarAndUpdateReturnTheRowsTheyAffected) {
  EXPECT_EQ(db_.execute(QStringLiteral("Update vanzari SET tranzactionare='DA' WHERE ID = 3;")), 1);
  EXPECT_EQ(db_.execute(QStringLiteral("update vanzari set etaj = 5 where zona = '<centru>'")), 1);
  EXPECT_EQ(db_.execute(QStringLiteral("update vanzari set etaj = 5 where instr(zona, '<centru>') <> 0")), 2);
  EXPECT_EQ(db_.execute(QStringLiteral("delete * from vanzari where data = #01/31/2004#;")), 2);
  EXPECT_EQ(rows(QStringLiteral("select ID from vanzari order by ID")), QStringList({"2", "3"}));
  EXPECT_EQ(db_.execute(QStringLiteral("delete * from vanzari where ID = 99;")), 0);
}

TEST_F(JetStatements, ABadDateValueFailsTheStatement) {
  Recordset rs = db_.openRecordset(QStringLiteral("select ID from vanzari where data = DateValue('31/13/2004')"));
  EXPECT_FALSE(rs.isOpen());
  EXPECT_EQ(rs.lastError().number, kEngineBase + 1);
}

}  // namespace
