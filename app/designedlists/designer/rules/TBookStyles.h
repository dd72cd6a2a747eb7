// The designer's catalogue of named cell styles, kept in styles.dat (in the
// data folder, else the program folder) as 195-byte records in id order.
// A style bundles up to five aspects (number format, alignment, font, border,
// pattern), each switched on or off. "Normál" with id 0 always exists.
#pragma once

#include "app/designedlists/designer/rules/BookFormat.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <utility>

class TF1Book6;

namespace designedlists {

struct TBookStyleRec {
    static constexpr int kSize = 195;
    static constexpr int kNameWidth = 40;

    int32_t Id = 0;
    QString Name;
    bool HasFormat = false;
    int32_t FormatKind = 0;
    QString FormatText;
    bool HasAlignment = false;
    TAlignBlock Alignment;
    bool HasFont = false;
    TFontBlock Font;
    bool HasBorder = false;
    TBorderBlock Border;
    bool HasPattern = false;
    TPatternBlock Pattern;

    // Texts blank-padded (Windows-1250), flags one byte.
    QByteArray ToBytes() const;
    // Texts trimmed of their padding.
    static TBookStyleRec FromBytes(const QByteArray& bytes);
    static TBookStyleRec Normal();
    bool operator==(const TBookStyleRec&) const = default;
};

// A style name with its id.
using TStyleName = std::pair<QString, int32_t>;

class TBookStyles {
public:
    static constexpr const char* DefaultFileName = "styles.dat";

    // Empties the catalogue and reads the file (the given name, else the
    // member, else styles.dat); a missing file is no error. An empty
    // catalogue gets the Normal style.
    void LoadFromFile(const QString& fileName = QString());
    // To the data folder when the file is there, otherwise the program folder.
    void SaveToFile(const QString& fileName = QString()) const;
    // The records in id order into that very file, replacing it.
    void WriteFile(const QString& path) const;
    void SetFileName(const QString& fileName) { fileName_ = fileName; }

    int Count() const { return int(styles_.size()); }
    bool StyleExists(int32_t id) const { return styles_.count(id) != 0; }
    // Raises EBorvikaException "Nem található stílus" for a missing id.
    TBookStyleRec ReadStyle(int32_t id) const;
    // Replaces the style of the same id, or adds it.
    void StoreStyle(const TBookStyleRec& style);
    // A copy of the Normal style under the next id and the name; its id.
    int32_t NewStyle(const QString& name);
    void DeleteStyle(int32_t id);
    // Names sorted without regard to case, with their ids.
    QList<TStyleName> StyleNames() const;
    // Sets the switched-on aspects on the selection: number format, font,
    // border, pattern, alignment.
    void ApplyStyle(TF1Book6& book, int32_t id) const;

private:
    QString FileNameToUse(const QString& fileName) const;
    int32_t NextId() const;

    std::map<int32_t, TBookStyleRec> styles_;
    QString fileName_;
};

} // namespace designedlists
