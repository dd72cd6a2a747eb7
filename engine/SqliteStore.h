// The record files of one attached SQLite database. Besides one table per
// record file, each store holds "#defs": the file's definition (the encoded
// FileSpec), its owner (salted hash) and owner mode. '#' cannot occur in a
// file name, so no record file can collide with it.
#pragma once

#include "engine/FileLocks.h"
#include "engine/SqliteBackend.h"

namespace engine::sqlite {

class SqliteBackend;

// One instance serves one attached database, and several can share a connection, told apart by
// alias. Connection and backend are held by reference and must outlive the store.
class SqliteStore final : public Store {
public:
    SqliteStore(Connection& connection, SqliteBackend& backend, std::string alias, std::string path);

    const std::string& Path() const override { return path_; }
    const std::string& Alias() const { return alias_; }
    int16_t Load(const std::string& name, TableDefinition& definition) override;
    int16_t Open(const std::string& name, const FileSpec& spec, std::unique_ptr<Table>& table) override;
    int16_t Create(const std::string& name, const FileSpec& spec) override;
    int16_t SetOwner(const std::string& name, const std::vector<uint8_t>& owner, uint8_t mode) override;
    int16_t Drop(const std::string& name) override;
    int16_t Rename(const std::string& from, const std::string& to) override;
    int16_t CopyFrom(Store& from, const std::string& fromName, const std::string& name, bool withRows) override;
    // Leaves out the indexes of keys that allow duplicates; call BuildKeys once the rows are in.
    int16_t CopyForFill(Store& from, const std::string& fromName, const std::string& name) override;
    int16_t BuildKeys(const std::string& name) override;
    int16_t List(std::vector<std::string>& names) override;
    int16_t Check(const std::string& name, std::vector<std::string>& problems) override;
    // Claims are kept by locks_ and not in the database, so they don't depend on a running verb.
    int16_t Claim(const std::string& name, bool exclusive) override { return locks_.Take(name, exclusive); }
    void Unclaim(const std::string& name, bool exclusive) override { locks_.Drop(name, exclusive); }
    // Returns the quoted name with its schema, ready to be put into SQL text; quoting it again
    // would break it.
    std::string SqlName(const std::string& name) const override { return Qualified(name); }

    int16_t EnsureDefinitions();

private:
    std::string Qualified(const std::string& name) const;
    // The private steps from here on open no verb of their own, except CopyTable; their callers
    // must do so where several writes belong together.
    int16_t CreateTable(const std::string& name, const FileSpec& spec, bool duplicateKeys = true);
    int16_t CreateKeys(const std::string& name, const std::string& id, const FileSpec& spec, bool duplicateKeys);
    int16_t CopyTable(Store& from, const std::string& fromName, const std::string& name, bool withRows,
                      bool duplicateKeys);
    int16_t DropTable(const std::string& name);
    int16_t CopyRows(SqliteStore& from, const std::string& fromName, const std::string& name, size_t keyCount);
    // The Check methods return nothing: what they find, read errors included, goes into problems.
    void CheckTable(const std::string& name, std::vector<std::string>& problems);
    void CheckRecords(const std::string& name, const FileSpec& spec, std::vector<std::string>& problems);
    void CheckAllTables(std::vector<std::string>& problems);
    int16_t Run(const std::string& sql);

    Connection& connection_;
    SqliteBackend& backend_;
    // The schema name under which the database is attached; it prefixes the tables in the SQL
    // built here.
    std::string alias_;
    // Must stay declared before locks_, whose initializer reads path_. Members are initialized in
    // declaration order, and the constructor's parameter has already been moved from by then.
    std::string path_;
    FileLocks locks_;
};

} // namespace engine::sqlite
