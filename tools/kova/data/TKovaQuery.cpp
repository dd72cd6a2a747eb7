#include "tools/kova/data/TKovaQuery.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kova::data {

namespace {

engine::SqlTimeStamp ToSql(const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

// The text a statement is found again by: blanks and line breaks around it
// left out, case ignored.
QString PoolKey(const QString& sql)
{
    return sql.trimmed().toCaseFolded();
}

}  // namespace

QDateTime FromSql(const engine::SqlTimeStamp& value)
{
    return QDateTime(QDate(value.year, value.month, value.day),
                     QTime(value.hour, value.minute, value.second, value.millisecond));
}

QDateTime NoDate()
{
    // Made once: a local time stamp reads the time zone each time it is made.
    static const QDateTime none(QDate(1899, 12, 30), QTime(0, 0));
    return none;
}

TKovaQuery::TKovaQuery(const QString& sql, bool forWrite, std::unique_ptr<engine::SqlStatement> statement)
    : sql_(sql), forWrite_(forWrite), statement_(std::move(statement))
{
}

TKovaQuery::~TKovaQuery() = default;

void TKovaQuery::BindNull(int index)
{
    statement_->BindNull(index);
}

void TKovaQuery::BindInt(int index, int value)
{
    statement_->BindInt(index, value);
}

void TKovaQuery::BindInt64(int index, int64_t value)
{
    statement_->BindInt64(index, value);
}

void TKovaQuery::BindDouble(int index, double value)
{
    statement_->BindDouble(index, value);
}

void TKovaQuery::BindText(int index, const QString& text)
{
    statement_->BindText(index, text.toStdString());
}

void TKovaQuery::BindBlob(int index, const QByteArray& bytes)
{
    statement_->BindBlob(index, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void TKovaQuery::BindDateTime(int index, const QDateTime& value)
{
    if (value.isValid())
        statement_->BindTimeStamp(index, ToSql(value));
    else
        statement_->BindNull(index);
}

void TKovaQuery::Fail(int16_t status)
{
    throw EKovaDatabaseError(status, QString::fromStdString(statement_->ErrorText()));
}

void TKovaQuery::Open()
{
    Close();
    bool row = false;
    if (const int16_t status = statement_->Step(row); status != 0)
        Fail(status);
    const int columns = row ? statement_->ColumnCount() : 0;
    for (int column = 0; column < columns; ++column)
        names_.push_back(QString::fromStdString(statement_->ColumnName(column)));
    while (row) {
        for (int column = 0; column < columns; ++column)
            cells_.push_back(size_t(column) < forms_.size() ? ReadCellIn(*statement_, column, forms_[size_t(column)])
                                                            : ReadCell(*statement_, column));
        ++rows_;
        if (const int16_t status = statement_->Step(row); status != 0) {
            Close();
            Fail(status);
        }
    }
    active_ = true;
}

void TKovaQuery::Close()
{
    cells_.clear();
    names_.clear();
    rows_ = 0;
    current_ = 0;
    active_ = false;
}

void TKovaQuery::Exec()
{
    Close();
    bool row = false;
    int16_t status = statement_->Step(row);
    while (status == 0 && row)
        status = statement_->Step(row);
    if (status != 0)
        Fail(status);
}

void TKovaQuery::Next()
{
    if (current_ < rows_)
        ++current_;
}

int TKovaQuery::FieldIndex(const QString& name) const
{
    for (size_t column = 0; column < names_.size(); ++column)
        if (names_[column].compare(name, Qt::CaseInsensitive) == 0)
            return int(column);
    throw EKovaException(QStringLiteral("Nincs ilyen mező: %1").arg(name));
}

TKovaQuery::Cell TKovaQuery::ReadCell(const engine::SqlStatement& statement, int column)
{
    // Each call of the statement takes the engine's lock: the text is asked
    // for always, the other forms only where the text says they differ; a
    // text of its own is no null, so only an empty one asks which it is.
    Cell cell;
    cell.text = statement.Text(column);
    if (cell.text.empty() && statement.IsNull(column))
        return cell;
    cell.null = false;
    const std::string& text = cell.text;
    const auto digit = [&text](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    const bool stamp = text.size() >= 10 && digit(0) && digit(3) && text[4] == '-' && text[7] == '-';
    const size_t first = text.find_first_not_of(' ');
    const char lead = first == std::string::npos ? '\0' : text[first];
    if ((lead >= '0' && lead <= '9') || lead == '-' || lead == '+' || lead == '.') {
        // A whole number's text is exact; a fraction's may have lost digits.
        // A time stamp's milliseconds are no fraction: as a number it is its
        // year, which both engines read from its text as this does.
        if (!stamp && text.find_first_of(".eE", first) != std::string::npos) {
            cell.real = statement.Double(column);
            cell.integer = statement.Int64(column);
        } else {
            cell.integer = std::strtoll(text.c_str(), nullptr, 10);
            cell.real = double(cell.integer);
        }
    }
    if (text.size() >= 2 && text[0] == '\\' && text[1] == 'x') {
        cell.bytes = statement.Blob(column);
        cell.ownBytes = true;
    }
    if (stamp)
        cell.stamp = statement.TimeStamp(column);
    return cell;
}

TKovaQuery::Cell TKovaQuery::ReadCellIn(const engine::SqlStatement& statement, int column, char form)
{
    // A zero or default value may be a null: only then is it asked.
    Cell cell;
    switch (form) {
    case 'i':
        cell.integer = statement.Int64(column);
        cell.real = double(cell.integer);
        cell.null = cell.integer == 0 && statement.IsNull(column);
        return cell;
    case 't':
        cell.stamp = statement.TimeStamp(column);
        cell.null = cell.stamp == engine::SqlTimeStamp() && statement.IsNull(column);
        return cell;
    case 's':
        cell.text = statement.Text(column);
        cell.null = cell.text.empty() && statement.IsNull(column);
        return cell;
    }
    return ReadCell(statement, column);
}

const TKovaQuery::Cell& TKovaQuery::At(int column) const
{
    static const Cell null;
    if (Eof() || column < 0 || size_t(column) >= names_.size())
        return null;
    return cells_[current_ * names_.size() + size_t(column)];
}

bool TKovaQuery::IsNull(int column) const
{
    return At(column).null;
}

int TKovaQuery::Int(int column) const
{
    return int(Int64(column));
}

int64_t TKovaQuery::Int64(int column) const
{
    return At(column).integer;
}

double TKovaQuery::Double(int column) const
{
    return At(column).real;
}

QString TKovaQuery::Text(int column) const
{
    return QString::fromStdString(At(column).text);
}

QByteArray TKovaQuery::Blob(int column) const
{
    const Cell& cell = At(column);
    if (!cell.ownBytes)
        return QByteArray(cell.text.data(), qsizetype(cell.text.size()));
    return QByteArray(reinterpret_cast<const char*>(cell.bytes.data()), qsizetype(cell.bytes.size()));
}

QDateTime TKovaQuery::DateTime(int column) const
{
    const Cell& cell = At(column);
    return cell.null ? QDateTime() : FromSql(cell.stamp);
}

engine::SqlTimeStamp TKovaQuery::Stamp(int column) const
{
    return At(column).stamp;
}

TQueryManager::TQueryManager(std::string installationRoot) : root_(std::move(installationRoot)) {}

TQueryManager::~TQueryManager() = default;

bool TQueryManager::Idle(const Entry& entry) const
{
    return !entry.query->Active() && entry.query.use_count() == 1;
}

KovaQueryPtr TQueryManager::GetQuery(const QString& sql, bool forWrite)
{
    // Statements handed back since the last call count from now on.
    Trim(MaxIdle);
    // The same text as made is the common case: found without folding it.
    for (Entry& entry : pool_) {
        if (entry.query->ForWrite() == forWrite && entry.query->SQL() == sql && Idle(entry)) {
            entry.lastUse = ++uses_;
            return entry.query;
        }
    }
    const QString key = PoolKey(sql);
    for (Entry& entry : pool_) {
        if (entry.key == key && entry.query->ForWrite() == forWrite && Idle(entry)) {
            entry.lastUse = ++uses_;
            return entry.query;
        }
    }
    std::unique_ptr<engine::SqlStatement> statement;
    std::string error;
    if (const int16_t status = engine::PrepareSql(root_, sql.toStdString(), forWrite, statement, error);
        status != 0)
        throw EKovaDatabaseError(status, QString::fromStdString(error));
    // Room for the new one, idle once its caller is done with it.
    Trim(MaxIdle - 1);
    pool_.push_back({std::make_shared<TKovaQuery>(sql, forWrite, std::move(statement)), key, ++uses_});
    return pool_.back().query;
}

void TQueryManager::Trim(int most)
{
    const auto idle = [this](const Entry& entry) { return Idle(entry); };
    for (auto count = std::count_if(pool_.begin(), pool_.end(), idle); count > most; --count) {
        auto oldest = pool_.end();
        for (auto it = pool_.begin(); it != pool_.end(); ++it)
            if (Idle(*it) && (oldest == pool_.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        pool_.erase(oldest);
    }
}

void TQueryManager::Clear()
{
    pool_.clear();
}

}  // namespace kova::data
