// What a user-defined field control knows of its definition: code, type
// letter and decimals. It hangs on the control as a child object, so it goes
// with the control; the form editor and the value transfer of the extension
// records read a field's code and type from it.
#pragma once

#include <QByteArray>
#include <QObject>

#include <cstdint>

class QWidget;

class TSIOData : public QObject {
    Q_OBJECT
public:
    explicit TSIOData(QWidget* field);

    QByteArray Azon = QByteArray(3, ' ');  // 3 bytes, blank-padded
    char Tip = ' ';
    uint8_t Dec = 0;
};

// The data object of a field control; nullptr for any other control.
TSIOData* SIODataOf(const QWidget* field);

// A field's number over all pages of its page control (the integer
// property "Tag" of the control).
int FieldTag(const QWidget* field);
void SetFieldTag(QWidget* field, int tag);
