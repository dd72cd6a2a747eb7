// Workstation settings of the optional TERM parameter file: machine kind and
// colour, folders, work shifts, partner texts, log messages, button texts
// and four named lists. Without TERM.INI in the data folder nothing is read
// and every field stays zero.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTime>

#include <cstdint>
#include <utility>

class TTermRec {
public:
    struct TShift {
        QTime Start;
        QTime End;
        std::uint8_t Number = 0;
    };
    struct TNumberedText {
        QString Text;
        int Number = 0;
    };

    std::int32_t foglalkid = 0;
    QByteArray geptip;
    QString gyekdir, minazon, tnotemsk;
    std::uint8_t gepgyujt = 0, shiftnum = 0, normatiz = 0, LogClose = 0;
    std::int32_t gepcolor = 0;

    QList<std::pair<QString, QString>> ButtonTexts;
    QList<TShift> Shifts;
    QList<QString> Partners, LogMsg;
    QList<TNumberedText> ASAuto, PhoneID, DocDir, Uzemek;

    // An hour or minute of a shift that is no time raises Exception.
    void Load();
    // A shift of zeros beyond the list.
    TShift GetShift(int index) const;
    // Minutes from the start to the end of the first shift; 0 when shifts are off.
    int ShiftMinutes() const;
};

TTermRec& TermRec();
