/*
 * Keeps the notes table of an SQLite database in memory as a vector of rows and shows one of them,
 * the current row, through the recordset's own CNoteFields part, which ShowCurrent overwrites
 * after every move or reload. Open creates the file and table when missing, hooks commits and
 * loads every row through Requery. AddNew and Update each run one statement and then reload,
 * landing on the changed row by its rowid; Delete runs its statement and erases the row locally.
 * Texts are stored as UTF-8 and held as CP1250 cut to kMaxText, dates as day numbers. Each failure
 * is turned into a reason string by Reason.
 */
#include "shell/note_recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/cp1250.h"
#include "platform/base/data_folder.h"
#include "platform/base/os_file.h"
#include "platform/framework/document.h"

namespace {

// Only a missing table is made; an existing table with other columns stays as it is, and the
// SELECT on it then fails.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS Notatki (nid INTEGER, gid TEXT, aid TEXT, art INTEGER, Data REAL, "
    "Status TEXT, Praca TEXT, Notatka TEXT)";
// Column 0 is the rowid, which Update and Delete use to name a row; positions in m_rows follow
// this order, so m_current indexes it.
constexpr const char* kSelect =
    "SELECT rowid, nid, gid, aid, art, Data, Status, Praca, Notatka FROM Notatki ORDER BY nid, rowid";
constexpr const char* kInsert =
    "INSERT INTO Notatki (nid, gid, aid, art, Data, Status, Praca, Notatka) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
// Parameters 1 to 8 are the fields, as BindFields binds them; parameter 9 is the row's rowid.
constexpr const char* kUpdate =
    "UPDATE Notatki SET nid = ?, gid = ?, aid = ?, art = ?, Data = ?, Status = ?, Praca = ?, Notatka = ? "
    "WHERE rowid = ?";

// Days from 1899-12-30 of 0100-01-01 and of 9999-12-31 23:59:59, the dates a note can carry.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958466.0;

// Why the database refused, in the words the program uses for its files: for a failure of the
// disk, the operating system's own cause when the database engine met one; a file that is not a
// notes database (damaged, another program's, a table without the note fields) as such.
const char* Reason(sqlite3* db) {
  if (!db) return "Brak pamięci.";
  // Masking keeps the primary result code, so an extended code such as SQLITE_IOERR_WRITE is
  // handled as SQLITE_IOERR.
  const int code = sqlite3_errcode(db) & 0xFF;
  const bool disk = code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_CANTOPEN ||
                    code == SQLITE_READONLY || code == SQLITE_PERM;
  // The system's error number is consulted only for disk failures, and wins only when it maps to
  // something more specific than a generic I/O error.
  if (const int os = disk ? sqlite3_system_errno(db) : 0; os != 0) {
    if (const base::OsError cause = base::os_error_from_errno(os); cause != base::OsError::Io) {
      return framework::file_error_reason(cause);
    }
  }
  switch (code) {
    case SQLITE_FULL: return framework::file_error_reason(base::OsError::NoSpace);
    case SQLITE_READONLY: case SQLITE_PERM: case SQLITE_AUTH:
      return framework::file_error_reason(base::OsError::Access);
    case SQLITE_CANTOPEN: return framework::file_error_reason(base::OsError::NotFound);
    case SQLITE_CORRUPT: case SQLITE_NOTADB: case SQLITE_ERROR: case SQLITE_SCHEMA: case SQLITE_MISMATCH:
    case SQLITE_FORMAT:
      return framework::archive_error_reason(CArchiveException(CArchiveException::badClass));
    case SQLITE_BUSY: case SQLITE_LOCKED: return "Baza notatek jest zajęta przez inny program.";
    case SQLITE_NOMEM: return "Brak pamięci.";
    default: return framework::file_error_reason(base::OsError::Io);
  }
}

// The reason (UTF-8) goes to `error`.
void Report(sqlite3* db, std::string* error) {
  if (error) *error = Reason(db);
}

long ReadNumber(sqlite3_stmt* statement, int column) {
  const int64_t value = sqlite3_column_int64(statement, column);
  // The fields are the database's 32-bit longs.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<long>(value);
}

CString ReadText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return CString();
  const int bytes = sqlite3_column_bytes(statement, column);
  std::string cp1250 = base::cp1250::from_utf8(std::string_view(text, static_cast<size_t>(bytes)));
  // The cut to kMaxText is by bytes of the converted text, and it comes before the cut at the
  // first zero byte.
  if (cp1250.size() > static_cast<size_t>(CNoteRecordset::kMaxText)) cp1250.resize(CNoteRecordset::kMaxText);
  // A stored text may hold zero bytes; the field keeps what comes before the first.
  cp1250.resize(std::char_traits<char>::length(cp1250.c_str()));
  return CString(cp1250.c_str());
}

COleDateTime ReadDate(sqlite3_stmt* statement, int column) {
  const int type = sqlite3_column_type(statement, column);
  // A NULL or text value reads as the empty date; BindFields writes NULL for any date that is not
  // valid, so such dates come back empty.
  if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return CNoteFields::EmptyDate();
  const double days = sqlite3_column_double(statement, column);
  if (!std::isfinite(days) || days < kFirstDay || days > kLastDay) return CNoteFields::EmptyDate();
  return COleDateTime(days);
}

int BindText(sqlite3_stmt* statement, int index, const CString& text) {
  // The cut happens before conversion, so the UTF-8 that is stored can be longer than kMaxText
  // bytes; SQLITE_TRANSIENT makes SQLite copy the text, which is needed because utf8 dies on
  // return.
  std::string stored(static_cast<const char*>(text));
  if (stored.size() > static_cast<size_t>(CNoteRecordset::kMaxText)) stored.resize(CNoteRecordset::kMaxText);
  const std::string utf8 = base::cp1250::to_utf8(stored);
  return sqlite3_bind_text(statement, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// A test's pause in a save of the database (base::pause_save_for_tests).
void PauseSave(sqlite3* db) {
  const char* name = sqlite3_db_filename(db, "main");
  base::pause_save_for_tests(name ? name : "");
}

// Runs a prepared change of the table to its end and releases it; whether the database took it.
// Each change is a transaction of its own, which a test's save pauses just before it is committed
// (the commit hook) and just after.
bool RunChange(sqlite3* db, sqlite3_stmt* statement) {
  const int step = sqlite3_step(statement);
  // The statement is released whether or not the step succeeded, so callers never finalize it
  // themselves.
  sqlite3_finalize(statement);
  if (step != SQLITE_DONE) return false;
  PauseSave(db);
  return true;
}

// Binds the eight fields to parameters 1 to 8, in exchange order.
void BindFields(sqlite3_stmt* statement, const CNoteFields& fields) {
  // The two numbers are bound as 64-bit integers; ReadNumber turns values outside 32 bits back
  // into 0.
  sqlite3_bind_int64(statement, 1, fields.m_nid);
  BindText(statement, 2, fields.m_gid);
  BindText(statement, 3, fields.m_aid);
  sqlite3_bind_int64(statement, 4, fields.m_art);
  if (fields.m_date.GetStatus() == COleDateTime::valid)
    sqlite3_bind_double(statement, 5, static_cast<double>(fields.m_date));
  else
    sqlite3_bind_null(statement, 5);
  BindText(statement, 6, fields.m_status);
  BindText(statement, 7, fields.m_work);
  BindText(statement, 8, fields.m_note);
}

}  // namespace

CNoteRecordset::~CNoteRecordset() { Close(); }

std::string CNoteRecordset::GetDefaultDBName() { return base::data_folder() + "/notatki.db"; }

BOOL CNoteRecordset::Open(const std::string& path, std::string* error) {
  // Any open database is closed first, so a failed Open leaves the recordset closed and empty.
  Close();
  const std::string name = path.empty() ? GetDefaultDBName() : path;
  // A new database is the user's alone (the database engine would make it readable to everyone);
  // its journals take the database's mode. An existing file keeps what it has.
  if (base::OsFile made; made.open(name, base::OpenMode::CreateExclusive) == base::OsError::None) made.close();
  sqlite3* db = nullptr;
  // When opening or creating the table fails, the handle is closed; if sqlite3_open_v2 could not
  // allocate one, db is null and Reason gives its out-of-memory text.
  if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
    Report(db, error);
    sqlite3_close(db);
    return FALSE;
  }
  m_db = db;
  // The hook gets the handle as its context; returning 0 lets every commit go ahead rather than
  // turning it into a rollback.
  sqlite3_commit_hook(
      db,
      [](void* owner) {
        PauseSave(static_cast<sqlite3*>(owner));
        return 0;
      },
      db);
  // A file whose table cannot be read is not kept open.
  if (!Requery(error)) {
    Close();
    return FALSE;
  }
  return TRUE;
}

void CNoteRecordset::Close() {
  if (m_db) sqlite3_close(m_db);
  m_db = nullptr;
  m_rows.clear();
  m_current = 0;
  ShowCurrent();
}

BOOL CNoteRecordset::Requery(std::string* error) {
  if (!m_db) return FALSE;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(m_db, kSelect, -1, &statement, nullptr) != SQLITE_OK) {
    Report(m_db, error);
    return FALSE;
  }
  // Rows are gathered in a local vector and taken over only after SQLITE_DONE, so a read error
  // leaves the earlier rows and position untouched.
  std::vector<Row> rows;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    Row row;
    row.rowid = sqlite3_column_int64(statement, 0);
    row.fields.m_nid = ReadNumber(statement, 1);
    row.fields.m_gid = ReadText(statement, 2);
    row.fields.m_aid = ReadText(statement, 3);
    row.fields.m_art = ReadNumber(statement, 4);
    row.fields.m_date = ReadDate(statement, 5);
    row.fields.m_status = ReadText(statement, 6);
    row.fields.m_work = ReadText(statement, 7);
    row.fields.m_note = ReadText(statement, 8);
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  if (step != SQLITE_DONE) {
    Report(m_db, error);
    return FALSE;
  }
  m_rows = std::move(rows);
  m_current = 0;
  ShowCurrent();
  return TRUE;
}

void CNoteRecordset::ShowCurrent() {
  // With no current row the fields return to their defaults.
  static_cast<CNoteFields&>(*this) = HasCurrent() ? m_rows[static_cast<size_t>(m_current)].fields : CNoteFields();
}

void CNoteRecordset::MoveFirst() {
  m_current = 0;
  ShowCurrent();
}

void CNoteRecordset::MoveLast() {
  m_current = m_rows.empty() ? 0 : static_cast<long>(m_rows.size()) - 1;
  ShowCurrent();
}

void CNoteRecordset::MoveNext() {
  // MoveNext can reach m_rows.size(), one past the last row, and MovePrev can reach -1, before the
  // first; HasCurrent decides what ShowCurrent shows there.
  if (m_current < static_cast<long>(m_rows.size())) ++m_current;
  ShowCurrent();
}

void CNoteRecordset::MovePrev() {
  if (m_current >= 0) --m_current;
  ShowCurrent();
}

BOOL CNoteRecordset::AddNew(const CNoteFields& fields, std::string* error) {
  if (!m_db) return FALSE;
  CNoteFields stored = fields;
  // A zero nid asks for a new one above the highest loaded: with nids 3 and 7 present the note
  // gets 8; when the highest is already the 32-bit maximum the add is refused.
  if (stored.m_nid == 0) {
    long highest = 0;
    for (const Row& row : m_rows) highest = std::max(highest, row.fields.m_nid);
    if (highest >= std::numeric_limits<int32_t>::max()) {
      if (error) *error = "no free note id";
      return FALSE;
    }
    stored.m_nid = highest + 1;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(m_db, kInsert, -1, &statement, nullptr) != SQLITE_OK) {
    Report(m_db, error);
    return FALSE;
  }
  BindFields(statement, stored);
  if (!RunChange(m_db, statement)) {
    Report(m_db, error);
    return FALSE;
  }
  // After the reload the new row sits in its place in nid order, not necessarily last, so it is
  // found by its rowid.
  return RequeryAt(sqlite3_last_insert_rowid(m_db), error);
}

BOOL CNoteRecordset::Update(const CNoteFields& fields, std::string* error) {
  if (!m_db || !HasCurrent()) return FALSE;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(m_db, kUpdate, -1, &statement, nullptr) != SQLITE_OK) {
    Report(m_db, error);
    return FALSE;
  }
  // The row is named by its rowid, so the reload finds it even when a new nid moves it elsewhere
  // in the order.
  const int64_t rowid = m_rows[static_cast<size_t>(m_current)].rowid;
  BindFields(statement, fields);
  sqlite3_bind_int64(statement, 9, rowid);
  if (!RunChange(m_db, statement)) {
    Report(m_db, error);
    return FALSE;
  }
  return RequeryAt(rowid, error);
}

BOOL CNoteRecordset::RequeryAt(int64_t rowid, std::string* error) {
  if (!Requery(error)) return FALSE;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    // When the rowid is not found, m_current stays 0, as Requery left it.
    if (m_rows[i].rowid == rowid) m_current = static_cast<long>(i);
  }
  ShowCurrent();
  return TRUE;
}

BOOL CNoteRecordset::Delete(std::string* error) {
  if (!m_db || !HasCurrent()) return FALSE;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(m_db, "DELETE FROM Notatki WHERE rowid = ?", -1, &statement, nullptr) != SQLITE_OK) {
    Report(m_db, error);
    return FALSE;
  }
  sqlite3_bind_int64(statement, 1, m_rows[static_cast<size_t>(m_current)].rowid);
  if (!RunChange(m_db, statement)) {
    Report(m_db, error);
    return FALSE;
  }
  // No reload follows: the row after the deleted one moves into m_current's place, or m_current
  // becomes one past the end when the last row went.
  m_rows.erase(m_rows.begin() + m_current);
  ShowCurrent();
  return TRUE;
}
