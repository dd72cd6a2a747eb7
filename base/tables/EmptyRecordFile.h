// A record file made empty from its table's layout in the schema: for the
// companies made before a table was there, which get it at its first use.
#pragma once

class QString;

// The engine's status: 0 when the file was made at path.
int CreateEmptyRecordFile(const char* table, const QString& path);
