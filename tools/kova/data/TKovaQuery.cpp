#include "tools/kova/data/TKovaQuery.h"

#include <algorithm>
#include <utility>

namespace kova {

namespace {

engine::SqlTimeStamp ToSql(const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

QDateTime FromSql(const engine::SqlTimeStamp& value)
{
    return QDateTime(QDate(value.year, value.month, value.day),
                     QTime(value.hour, value.minute, value.second, value.millisecond));
}

// The text a statement is found again by: blanks and line breaks around it
// left out, case ignored.
QString PoolKey(const QString& sql)
{
    return sql.trimmed().toCaseFolded();
}

}  // namespace

QDateTime NoDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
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
        std::vector<Cell>& cells = rows_.emplace_back();
        cells.reserve(columns);
        for (int column = 0; column < columns; ++column)
            cells.push_back(ReadCell(*statement_, column));
        if (const int16_t status = statement_->Step(row); status != 0) {
            rows_.clear();
            names_.clear();
            Fail(status);
        }
    }
    active_ = true;
}

void TKovaQuery::Close()
{
    if (!active_)
        return;
    rows_.clear();
    names_.clear();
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
    if (current_ < rows_.size())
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
    Cell cell;
    cell.null = statement.IsNull(column);
    if (cell.null)
        return cell;
    cell.integer = statement.Int64(column);
    cell.real = statement.Double(column);
    cell.text = statement.Text(column);
    cell.bytes = statement.Blob(column);
    cell.stamp = statement.TimeStamp(column);
    return cell;
}

const TKovaQuery::Cell& TKovaQuery::At(int column) const
{
    static const Cell null;
    if (Eof() || column < 0 || size_t(column) >= names_.size())
        return null;
    return rows_[current_][size_t(column)];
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
    const std::vector<uint8_t>& bytes = At(column).bytes;
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QDateTime TKovaQuery::DateTime(int column) const
{
    const Cell& cell = At(column);
    return cell.null ? QDateTime() : FromSql(cell.stamp);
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

}  // namespace kova
