// The main window's stored views: the view box, the roots' expanded flags,
// the selected node, then the highlighted projects and the custom views, as
// the registry value form name + ".Views" keeps them (little-endian):
//
//   0  1  view box visible (0/1)
//   1  4  view box width, signed
//   5  4  expanded flags of the first four roots, one byte each
//   9  4  absolute index of the selected node (0 for none)
//   13 .. records: a 4-byte kind, then for kind 0 the project ID and the
//         caption as a 4-byte length and its bytes, for kind 1 the custom
//         view's 134-byte record.
//
// Read and written field by field, so the layout never follows a compiler.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kova::mainwindow {

inline constexpr int ViewsHeaderSize = 13;

inline const QString InvalidViewsFormatText = QStringLiteral("Érvénytelen nézetformátum");

struct TKovaViewsHeader {
    bool BoxVisible = true;
    int32_t BoxWidth = 0;
    std::array<bool, 4> Expanded{};
    int32_t SelectedIndex = 0;
    bool operator==(const TKovaViewsHeader&) const = default;
};

enum TKovaViewsRecordKind : int32_t { ViewsHighlightedProject = 0, ViewsCustomView = 1 };

struct TKovaViewsRecord {
    int32_t Kind = ViewsHighlightedProject;
    int32_t ProjectID = -1;
    QString Caption;        // a highlighted project's node text
    QByteArray CustomView;  // a custom view's record, byte for byte
    bool operator==(const TKovaViewsRecord&) const = default;
};

struct TKovaViewsValue {
    TKovaViewsHeader Header;
    std::vector<TKovaViewsRecord> Records;
};

// What a stored value gave: without a header (under 13 bytes) nothing was
// read; Valid false when a record was of another kind, cut short, its
// caption longer than what is left or a custom view's record one that does
// not read as a definition (a text's length byte above its width): the
// records before it are in Records, nothing beyond the value was read.
struct TKovaViewsRead {
    bool HasHeader = false;
    bool Valid = true;
    TKovaViewsValue Value;
};

TKovaViewsRead ReadViewsValue(const QByteArray& bytes);
QByteArray WriteViewsValue(const TKovaViewsValue& value);

}  // namespace kova::mainwindow
