// The texts of the supplier-order window from the installation's file
// "RENV02." + language code: the order events ("[Actions]", a closing event
// marked "[x]"), the captions of the three additional dates ("[Date]") and
// the numbered text textSlots (every other line).
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace supplierorders {

constexpr int kMaxEvents = 20;

struct TRenv02Texts {
    QStringList events;                    // names, at most 20
    std::array<bool, kMaxEvents> closing{};  // per event: it closes the order
    std::array<QString, 3> dateCaptions{QStringLiteral("Dátum1"), QStringLiteral("Dátum2"), QStringLiteral("Dátum3")};
    QStringList textSlots;                     // slot n at n - 1

    // Slot n (1-based); empty when the file has none.
    QString Slot(int n) const { return n >= 1 && n <= textSlots.size() ? textSlots[n - 1] : QString(); }
    int ClosingCount() const;
};

// The texts of the file's lines.
TRenv02Texts ParseRenv02(const QStringList& lines);
// The file's name for the language code.
QString Renv02FileName(const QString& languageCode);
// Reads the file from the data folder, else from the program folder; false
// when neither holds a readable one.
bool LoadRenv02(const QString& dataFolder, const QString& programFolder, const QString& languageCode,
                TRenv02Texts& texts);

} // namespace supplierorders
