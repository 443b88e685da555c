/*
 * Checks how the path of the database is scrambled, stored in setari/source.src and read back into
 * cale_baza_date, with cale_imagini derived from it. The fixture points the program folder at a
 * temporary directory, so scrie_cale_db and citeste_cale_db work on a private file. Both paths are
 * globals, so the fixture clears them after each test. Separate tests cover the existence check
 * and the refusal of characters that would collide with the scrambled codes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/location.h"
#include "data/program_state.h"
#include "platform/codec1252.h"
#include "platform/program_folder.h"

namespace {

// The temporary directory is a member, so it exists before SetUp uses it and is removed only after
// TearDown has moved the program folder away from it.
class LocationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setProgramFolder(dir.path());
    // writeRaw opens a file inside setari, and opening a file for writing does not create its
    // folder.
    QDir(dir.path()).mkpath("setari");
  }
  void TearDown() override {
    platform::setProgramFolder(QString());
    cale_baza_date.clear();
    cale_imagini.clear();
  }
  // Writes the bytes as they are, bypassing scrie_cale_db, so a test can build contents that the
  // writer itself would not produce, such as two lines or none.
  void writeRaw(const QByteArray& bytes) {
    QFile f(dir.path() + "/setari/source.src");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir;
};

}  // namespace

TEST(Scramble, RoundTripsAndKeepsOtherCharacters) {
  const char* paths[] = {
      "C:\\Program\\db\\curenta.mdb",
      "\\\\STATIE_02\\date agentie\\db\\curenta.mdb",
      "/home/agent 1/Tarvexa.v2/db/curenta.mdb",
      "0123456789 ABCXYZ abcxyz _.:-",
  };
  for (const char* p : paths) {
    const QString path = QString::fromLatin1(p);
    const QString s = cripteaza_text(path);
    EXPECT_EQ(s.size(), path.size());
    EXPECT_EQ(decripteaza_text(s), path) << p;
    // Compares position by position, which works because the scrambled text has the same length as
    // the path.
    for (int i = 0; i < path.size(); ++i) {
      const QChar c = path[i];
      if (c.isLetterOrNumber()) {
        const int code = platform::cp1252Code(s[i]);
        EXPECT_GE(code, 192) << p;
        EXPECT_LE(code, 255) << p;
      } else {
        EXPECT_EQ(s[i], c) << "blanks, dots, colons, underscores and separators stay";
      }
    }
  }
  EXPECT_EQ(cripteaza_text(QString()), QString());
  // The three classes land on separate runs, in order.
  EXPECT_EQ(platform::cp1252Code(cripteaza_text("A")[0]), 192);
  // The runs follow each other without a gap: capitals take 192 to 217, small letters 218 to 243
  // and digits 244 to 253. Z is 192 + 25 = 217, so a starts at 218.
  EXPECT_EQ(platform::cp1252Code(cripteaza_text("Z")[0]), 217);
  EXPECT_EQ(platform::cp1252Code(cripteaza_text("a")[0]), 218);
  EXPECT_EQ(platform::cp1252Code(cripteaza_text("z")[0]), 243);
  EXPECT_EQ(platform::cp1252Code(cripteaza_text("0")[0]), 244);
  EXPECT_EQ(platform::cp1252Code(cripteaza_text("9")[0]), 253);
}

TEST_F(LocationFile, ReadsOnlyLineOneAndDerivesThePicturesFolder) {
  const QString path = "/srv/Program/db/curenta.mdb";
  // The second line holds another valid path, so a reader that took the last line or the whole
  // file would give a different result.
  writeRaw(platform::toCp1252(cripteaza_text(path)) + "\r\n" +
           platform::toCp1252(cripteaza_text("/other/db/curenta.mdb")) + "\r\n");
  citeste_cale_db();
  EXPECT_EQ(cale_baza_date, path);
  EXPECT_EQ(cale_imagini, "/srv/Program/imagini/");
}

TEST_F(LocationFile, PathWithoutTheDatabaseNameKeepsThePicturesFolderEqual) {
  // The replacement is case-sensitive: another spelling is taken over unchanged.
  ASSERT_TRUE(scrie_cale_db("/srv/x/DB/Curenta.mdb"));
  citeste_cale_db();
  EXPECT_EQ(cale_baza_date, "/srv/x/DB/Curenta.mdb");
  EXPECT_EQ(cale_imagini, "/srv/x/DB/Curenta.mdb");
}

// The globals start as "stale" to show that a failed read clears them instead of leaving the
// previous location in force.
TEST_F(LocationFile, MissingOrEmptyFileGivesEmptyPaths) {
  cale_baza_date = "stale";
  cale_imagini = "stale";
  citeste_cale_db();
  EXPECT_EQ(cale_baza_date, QString());
  EXPECT_EQ(cale_imagini, QString());
  writeRaw("");
  citeste_cale_db();
  EXPECT_EQ(cale_baza_date, QString());
}

TEST_F(LocationFile, WrittenFileIsScrambledSingleByteWithCrLf) {
  ASSERT_TRUE(scrie_cale_db("/a/b_c d.e:f/db/curenta.mdb"));
  QFile f(dir.path() + "/setari/source.src");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  // One byte per character plus two for the line end. A multi-byte encoding of the scrambled
  // letters, which lie above 191, would make the file longer.
  EXPECT_EQ(bytes.size(), QString("/a/b_c d.e:f/db/curenta.mdb").size() + 2);
  EXPECT_FALSE(bytes.contains("curenta"));
  EXPECT_TRUE(bytes.contains("_"));
}

TEST_F(LocationFile, ANewInstallationGetsALocationFileForItsOwnDatabase) {
  ASSERT_FALSE(QFile::exists(dir.path() + "/setari/source.src"));
  EXPECT_TRUE(scrie_locatia_implicita_daca_lipseste());
  citeste_cale_db();
  EXPECT_EQ(cale_baza_date, dir.path() + "/db/curenta.mdb");
  EXPECT_EQ(cale_imagini, dir.path() + "/imagini/");
  // An installation that has one keeps it.
  ASSERT_TRUE(scrie_cale_db("/srv/retea/db/curenta.mdb"));
  // The call also reports true when the file already exists, so the result alone does not say
  // whether anything was written. The path read back shows that nothing was.
  EXPECT_TRUE(scrie_locatia_implicita_daca_lipseste());
  citeste_cale_db();
  EXPECT_EQ(cale_baza_date, "/srv/retea/db/curenta.mdb");
}

TEST(Existence, FilesAndFolders) {
  QTemporaryDir dir;
  QFile f(dir.path() + "/x.txt");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_TRUE(exista_fisier(dir.path() + "/x.txt"));
  // A folder counts as existing too, so a true result does not prove that the path can be opened
  // as a file.
  EXPECT_TRUE(exista_fisier(dir.path()));
  EXPECT_FALSE(exista_fisier(dir.path() + "/missing.txt"));
  EXPECT_FALSE(exista_fisier(dir.path() + "/missing/x.txt"));
  EXPECT_FALSE(exista_fisier(QString()));
}

TEST(Paths, CharactersAbove191AreRefused) {
  EXPECT_FALSE(are_caractere_peste_191("/home/agentie/Tarvexa/db/curenta.mdb"));
  EXPECT_TRUE(are_caractere_peste_191(QString::fromUtf8("/home/agenţie/db/curenta.mdb")));
  EXPECT_TRUE(are_caractere_peste_191(QString::fromUtf8("/home/Ã/db/curenta.mdb")));
  // Scrambled letters start at 192, so 191 is the last code that cannot be mistaken for one, and
  // it is still accepted.
  EXPECT_FALSE(are_caractere_peste_191(QString::fromUtf8("/home/\xC2\xBF/db/curenta.mdb")));  // 191
}
