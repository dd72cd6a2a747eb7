// The short article list: products, materials or group articles only.
#pragma once

#include <QDialog>

class QComboBox;
class TBlstd;
class TTopFile;

class TCikkLista2 : public QDialog {
    Q_OBJECT
public:
    TCikkLista2(QWidget* owner, TTopFile* articles);
    ~TCikkLista2() override;

    TBlstd* lista = nullptr;
    QComboBox* BoxSorrend = nullptr;
    // Kinds shown: 5, 6 and 9 with the first flag, else 9 with the second,
    // else 5 only.
    bool ProductsMaterialsAndGroups = false;
    bool GroupsOnly = false;

    // Whether the article record is shown.
    bool Shows(const void* article) const;

protected:
    // Esc leaves the list as its cancel button does.
    void reject() override;
};
