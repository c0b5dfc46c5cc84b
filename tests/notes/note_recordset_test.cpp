// Notes stored in, listed from and deleted from the SQLite database; databases written by other
// programs (other column types, damaged files) read without harm.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/cp1250.h"
#include "platform/base/data_folder.h"
#include "shell/note_recordset.h"
#include "tests/support/cp1250_text.h"

namespace {

using lumo::test::Cp;

// Each test gets its own data folder under the system temp directory, named from the process id
// and the test name, so two tests or two runs at once never share a notes database.
class NotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // For example, process 4242 running MovingStopsAtBothEnds uses
    // notes_test_4242_MovingStopsAtBothEnds.
    folder_ = std::filesystem::temp_directory_path() /
              ("notes_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run under the same name is cleared first, so Open always starts
    // from a folder with no database in it.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // This is set before any record set is made, so GetDefaultDBName and a plain Open resolve
    // inside this folder.
    base::set_data_folder(folder_.string());
  }
  void TearDown() override {
    // The data folder is reset before the folder is removed, so nothing that runs later resolves
    // the default database into a deleted folder.
    base::set_data_folder("");
    std::filesystem::remove_all(folder_);
  }
  // Runs SQL on the database file directly, as another program would.
  void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // An ASSERT inside a helper returns only from Exec; the calling test goes on and fails later
    // on its own checks.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The connection is closed here, so the record set opens a file that no other connection
    // holds.
    sqlite3_close(db);
  }
  // Every stored field gets a fixed value, but m_nid is left as CNoteFields sets it, so AddNew
  // chooses the id unless a test sets one, as explicit_id does.
  static CNoteFields Note(const char* note_utf8, long art = 0) {
    CNoteFields fields;
    fields.m_gid = "G1";
    fields.m_aid = "DU 1997.0123.0045";
    fields.m_art = art;
    fields.m_date = COleDateTime(2004, 5, 1, 12, 30, 0);
    fields.m_status = Cp("nowa");
    fields.m_work = Cp("praca");
    fields.m_note = Cp(note_utf8);
    return fields;
  }
  std::filesystem::path folder_;
};

TEST_F(NotesTest, TheDefaultDatabaseLivesInTheDataFolderAndGetsItsTable) {
  EXPECT_EQ(CNoteRecordset::GetDefaultDBName(), folder_.string() + "/notatki.db");
  CNoteRecordset notes;
  EXPECT_FALSE(notes.IsOpen());
  ASSERT_TRUE(notes.Open());
  EXPECT_TRUE(std::filesystem::exists(folder_ / "notatki.db"));
  // An empty table leaves the record set at both BOF and EOF with no current record, and its
  // fields cleared: id 0 and a null date.
  EXPECT_TRUE(notes.IsBOF());
  EXPECT_TRUE(notes.IsEOF());
  EXPECT_FALSE(notes.HasCurrent());
  EXPECT_EQ(notes.m_nid, 0);
  EXPECT_EQ(notes.m_date.GetStatus(), COleDateTime::null);
  // With no record there is nothing to delete.
  EXPECT_FALSE(notes.Delete());
}

// A new database holds the user's notes: it is the user's alone (0600) under the usual mask that
// leaves files readable to everyone, and so are its journals while a note is stored; a database
// the user shared keeps its mode.
TEST_F(NotesTest, ANewDatabaseIsTheUsersAlone) {
  // Mask 022 leaves new files readable by everyone, so a 0600 result shows the record set's own
  // choice; the old mask is kept to restore at the end.
  const mode_t mask = ::umask(022);
  auto mode_of = [](const std::filesystem::path& path) {
    struct stat st {};
    // Only the permission bits are compared; a failed stat gives 0, so a missing file fails the
    // check instead of passing.
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
  };
  {
    CNoteRecordset notes;
    ASSERT_TRUE(notes.Open());
    EXPECT_EQ(mode_of(folder_ / "notatki.db"), 0600u);
    EXPECT_TRUE(notes.AddNew(Note("pierwsza")));
    // Every file in the folder right after a note is stored, the database and any journal beside
    // it, must be 0600.
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      EXPECT_EQ(mode_of(entry.path()), 0600u) << entry.path();
  }
  // Widening the mode by hand stands for a user sharing the file; reopening must not take the
  // group bit away again.
  ASSERT_EQ(::chmod((folder_ / "notatki.db").c_str(), 0640), 0);
  {
    CNoteRecordset notes;
    ASSERT_TRUE(notes.Open());
    EXPECT_EQ(mode_of(folder_ / "notatki.db"), 0640u);
  }
  ::umask(mask);
}

TEST_F(NotesTest, NotesAreAddedListedInIdOrderAndDeleted) {
  {
    CNoteRecordset notes;
    ASSERT_TRUE(notes.Open());
    ASSERT_TRUE(notes.AddNew(Note("pierwsza: zażółć gęślą jaźń", 5)));
    EXPECT_EQ(notes.m_nid, 1);
    CNoteFields explicit_id = Note("ostatnia");
    explicit_id.m_nid = 10;
    ASSERT_TRUE(notes.AddNew(explicit_id));
    ASSERT_TRUE(notes.AddNew(Note("trzecia")));
    // The next automatic id follows the largest one, 10, so it is 11 and not 2.
    EXPECT_EQ(notes.m_nid, 11);
    EXPECT_EQ(notes.GetRecordCount(), 3);
  }
  // Read back from the file by a new record set.
  CNoteRecordset notes;
  // A new record set reads the three notes back from the file, not from the first set's memory.
  ASSERT_TRUE(notes.Open());
  std::vector<long> ids;
  std::vector<std::string> texts;
  for (notes.MoveFirst(); !notes.IsEOF(); notes.MoveNext()) {
    ids.push_back(notes.m_nid);
    texts.emplace_back(notes.m_note);
  }
  EXPECT_EQ(ids, (std::vector<long>{1, 10, 11}));
  EXPECT_EQ(texts, (std::vector<std::string>{Cp("pierwsza: zażółć gęślą jaźń"), "ostatnia", "trzecia"}));
  notes.MoveFirst();
  EXPECT_EQ(notes.m_art, 5);
  EXPECT_EQ(notes.m_aid, CString("DU 1997.0123.0045"));
  EXPECT_EQ(notes.m_date.GetYear(), 2004);
  EXPECT_EQ(notes.m_date.GetMinute(), 30);
  EXPECT_EQ(notes.m_status, CString(Cp("nowa").c_str()));

  // Delete the middle one: the record set moves to the next and the file loses it.
  notes.MoveNext();
  // Deleting id 10, the middle note, leaves the record set on the note after it, id 11.
  ASSERT_TRUE(notes.Delete());
  EXPECT_EQ(notes.m_nid, 11);
  // Requery reads the table again; the count after it shows that the delete reached the file.
  ASSERT_TRUE(notes.Requery());
  EXPECT_EQ(notes.GetRecordCount(), 2);
  notes.MoveLast();
  ASSERT_TRUE(notes.Delete());
  // Deleting the last note leaves the set at EOF, where a further Delete has no record and fails.
  EXPECT_TRUE(notes.IsEOF());
  EXPECT_FALSE(notes.Delete());
  CNoteRecordset again;
  ASSERT_TRUE(again.Open());
  EXPECT_EQ(again.GetRecordCount(), 1);
  EXPECT_EQ(again.m_nid, 1);
}

TEST_F(NotesTest, MovingStopsAtBothEnds) {
  CNoteRecordset notes;
  ASSERT_TRUE(notes.Open());
  ASSERT_TRUE(notes.AddNew(Note("a")));
  ASSERT_TRUE(notes.AddNew(Note("b")));
  notes.MoveFirst();
  // MovePrev from the first note lands on BOF, which is not EOF; a second MovePrev stays there,
  // and MoveNext from BOF returns to "a".
  notes.MovePrev();
  EXPECT_TRUE(notes.IsBOF());
  EXPECT_FALSE(notes.IsEOF());
  notes.MovePrev();
  notes.MoveNext();
  EXPECT_EQ(notes.m_note, CString("a"));
  notes.MoveNext();
  notes.MoveNext();
  notes.MoveNext();
  // Moving past the last note reaches EOF and clears the note text; MovePrev from EOF comes back
  // to the last note, "b".
  EXPECT_TRUE(notes.IsEOF());
  EXPECT_EQ(notes.m_note, CString(""));
  notes.MovePrev();
  EXPECT_EQ(notes.m_note, CString("b"));
}

TEST_F(NotesTest, LongTextsAreCutTo255Characters) {
  CNoteRecordset notes;
  ASSERT_TRUE(notes.Open());
  const std::string long_text(400, 'x');
  CNoteFields fields = Note("");
  fields.m_note = long_text.c_str();
  ASSERT_TRUE(notes.AddNew(fields));
  // A 400-character note comes back as its first 255 characters, already right after AddNew.
  EXPECT_EQ(std::string(notes.m_note), std::string(255, 'x'));
}

TEST_F(NotesTest, ValuesOfOtherTypesFromOtherProgramsReadSafely) {
  const std::string path = (folder_ / "other.db").string();
  // The columns have no declared types, so SQLite keeps each value in the type it was written
  // with: huge integers, blobs, text in numeric columns, reals and NULL.
  Exec(path,
       "CREATE TABLE Notatki (nid, gid, aid, art, Data, Status, Praca, Notatka);"
       "INSERT INTO Notatki VALUES (99999999999999, x'00ff41', 12, 'abc', 'nie data', NULL, 3.5, "
       "'ab' || char(0) || 'cd');"
       "INSERT INTO Notatki VALUES (1, NULL, NULL, -7, 1e300, 'ok', '', x'c3b3');"
       "INSERT INTO Notatki VALUES (2, 'g', 'a', 1, 38000.5, 's', 'p', 'n');");
  CNoteRecordset notes;
  ASSERT_TRUE(notes.Open(path));
  ASSERT_EQ(notes.GetRecordCount(), 3);
  // Ordered by nid: 1, 2, then the out-of-range id.
  EXPECT_EQ(notes.m_nid, 1);
  // Row nid 1: art -7 reads as written, a Data of 1e300 reads as a null date, and the blob note is
  // taken as text equal to Cp("ó").
  EXPECT_EQ(notes.m_art, -7);
  EXPECT_EQ(notes.m_date.GetStatus(), COleDateTime::null);
  EXPECT_EQ(notes.m_note, CString(Cp("ó").c_str()));
  notes.MoveNext();
  // Row nid 2: the real 38000.5 is read as a date that the test expects to fall in 2004.
  EXPECT_EQ(notes.m_date.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(notes.m_date.GetYear(), 2004);
  notes.MoveNext();
  // Last row: the nid beyond range and the text 'abc' in art both read as 0, the integer 12 and
  // the real 3.5 read as their text, the note stops at its zero character, and 'nie data' gives a
  // null date.
  EXPECT_EQ(notes.m_nid, 0);
  EXPECT_EQ(notes.m_art, 0);
  EXPECT_EQ(notes.m_aid, CString("12"));
  EXPECT_EQ(notes.m_work, CString("3.5"));
  EXPECT_EQ(notes.m_note, CString("ab"));
  EXPECT_EQ(notes.m_date.GetStatus(), COleDateTime::null);
}

TEST_F(NotesTest, ADamagedOrForeignDatabaseIsReportedAndLeftClosed) {
  const std::string junk = (folder_ / "junk.db").string();
  std::ofstream(junk, std::ios::binary) << std::string(4096, 'J');
  CNoteRecordset notes;
  std::string error;
  // Said in Polish, as the work file says it.
  const std::string not_ours = "Plik jest uszkodzony albo nie jest plikiem tego programu.";
  EXPECT_FALSE(notes.Open(junk, &error));
  // Open fails with the Polish message and leaves the record set closed.
  EXPECT_EQ(error, not_ours);
  EXPECT_FALSE(notes.IsOpen());

  // A table of that name without the note fields.
  const std::string foreign = (folder_ / "foreign.db").string();
  // A table with the right name but none of the note columns is refused with the same message, so
  // Open checks more than the table name.
  Exec(foreign, "CREATE TABLE Notatki (x INTEGER)");
  error.clear();
  EXPECT_FALSE(notes.Open(foreign, &error));
  EXPECT_EQ(error, not_ours);
  EXPECT_FALSE(notes.IsOpen());

  // A folder that cannot hold the file.
  EXPECT_FALSE(notes.Open((folder_ / "missing" / "notatki.db").string(), &error));
  // A path whose folder does not exist fails with a different message; Open does not create the
  // folder.
  EXPECT_EQ(error, "Nie znaleziono pliku lub folderu.");
  EXPECT_FALSE(notes.AddNew(Note("x")));
}

TEST_F(NotesTest, UpdateRewritesTheCurrentNoteAndStaysOnIt) {
  CNoteRecordset notes;
  ASSERT_TRUE(notes.Open());
  EXPECT_FALSE(notes.Update(Note("nic"))) << "no current note";
  ASSERT_TRUE(notes.AddNew(Note("pierwsza", 1)));
  ASSERT_TRUE(notes.AddNew(Note("druga", 2)));
  notes.MoveFirst();
  notes.MoveNext();
  // Copies the current note's fields, those of "druga", so only the note text differs in the
  // update.
  CNoteFields changed = notes;
  changed.m_note = Cp("druga, poprawiona: żółw");
  ASSERT_TRUE(notes.Update(changed));
  EXPECT_EQ(std::string(notes.m_note), Cp("druga, poprawiona: żółw"));
  // The other fields and the count stay as they were: the note was rewritten in place, not added.
  EXPECT_EQ(notes.m_art, 2);
  EXPECT_EQ(notes.GetRecordCount(), 2);
  // The set is closed and the file is read back by a new set, showing that the change reached the
  // file and the first note was left untouched.
  notes.Close();
  CNoteRecordset again;
  ASSERT_TRUE(again.Open());
  again.MoveLast();
  EXPECT_EQ(std::string(again.m_note), Cp("druga, poprawiona: żółw"));
  EXPECT_EQ(std::string(again.m_aid), "DU 1997.0123.0045");
  again.MoveFirst();
  EXPECT_EQ(std::string(again.m_note), "pierwsza");
  again.Close();
  EXPECT_FALSE(again.Update(changed)) << "closed";
}

}  // namespace
