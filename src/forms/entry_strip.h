#pragma once

#include <cstddef>

#include <QString>
#include <QWidget>

#include "forms/entry_strip_table.h"

class QLabel;
class QPushButton;

namespace vsk::forms {

// How a list page names its entries, in German: "Tempel", "Neuer Tempel", "Voriger Tempel",
// "Nächster Tempel", "Tempel entfernen".
struct EntryWords {
    QString one;
    QString fresh;
    QString previous;
    QString next;
    QString remove;
};

// The strip below a list page that steps through the entries of an opened report: "<", the
// place ("Tempel 2 von 5"), ">", "Entfernen". It holds no entries; it shows the place it is given
// and says what the user asked for.
class EntryStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = EntryStripPlaces::height;  // twips

    // widthTwips: the page's client width, which the strip spans.
    EntryStrip(EntryWords words, int widthTwips, QWidget* parent = nullptr);

    // current: 0 to count, count being the new entry; fixed: the entry is already in the file.
    void showPlace(std::size_t current, std::size_t count, bool fixed);
    QString placeText() const;

    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* removeButton() const { return remove_; }

signals:
    void previousClicked();
    void nextClicked();
    void removeClicked();

private:
    EntryWords words_;
    QPushButton* previous_;
    QLabel* place_;
    QPushButton* next_;
    QPushButton* remove_;
};

}  // namespace vsk::forms
