// The bare side of a KOVA benchmark: statements prepared once on the
// engine's connection and run to their end.
#pragma once

#include "engine/SqlAccess.h"

#include <memory>
#include <string>

namespace benchkit {

inline std::unique_ptr<engine::SqlStatement> Prepare(const std::string& root, const std::string& sql, bool write)
{
    std::unique_ptr<engine::SqlStatement> statement;
    std::string error;
    engine::PrepareSql(root, sql, write, statement, error);
    return statement;
}

// Steps the statement through all its rows; false at a failed step.
inline bool Run(engine::SqlStatement& statement)
{
    bool row = false;
    if (statement.Step(row) != 0)
        return false;
    while (row)
        if (statement.Step(row) != 0)
            return false;
    return true;
}

} // namespace benchkit
