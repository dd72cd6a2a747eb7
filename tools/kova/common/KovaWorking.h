// The module's working notice: while a KOVA operation loads, saves or
// deletes, the wait cursor shows and the notice's text is what it is doing
// ("Adatok mentése..."). It ends with its scope, also when the work fails.
// Window thread only.
#pragma once

#include <QString>

namespace kova::common {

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
