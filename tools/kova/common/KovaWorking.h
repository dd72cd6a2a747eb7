// The module's working notice: while a KOVA operation loads, saves or
// deletes, the wait cursor shows and the notice's text is what it is doing
// ("Adatok mentése..."). It ends with its scope, also when the work fails.
// Window thread only.
#pragma once

#include <QString>

namespace kova::common {

// What the notice says while a window loads, a new item is prepared, data
// is saved, deleted or restored.
inline const QString WorkingLoadingText = QStringLiteral("Elemek betöltése...");
inline const QString WorkingPreparingText = QStringLiteral("Adatok inicializálása...");
inline const QString WorkingSavingText = QStringLiteral("Adatok mentése...");
inline const QString WorkingDeletingText = QStringLiteral("Adatok törlése...");
inline const QString WorkingRestoringText = QStringLiteral("Visszaállítás...");

class TKovaWorking {
public:
    explicit TKovaWorking(const QString& text);
    ~TKovaWorking();
    TKovaWorking(const TKovaWorking&) = delete;
    TKovaWorking& operator=(const TKovaWorking&) = delete;

private:
    QString previous_;
};

// The text of the innermost notice showing; empty when none is.
QString WorkingText();

} // namespace kova::common
