#include "forms/entry_strip.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include "forms/control_table.h"
#include "forms/entry_strip_table.h"
#include "forms/widgets.h"

namespace vsk::forms {

namespace {

QPushButton* button(const char* name, const QString& caption, const QString& accessibleName, QWidget* strip)
{
    auto* b = new QPushButton(caption, strip);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(accessibleName);
    b->setToolTip(accessibleName);
    // As the pages' buttons: Space and Enter press it, none is the default.
    b->setAutoDefault(true);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

}  // namespace

EntryStrip::EntryStrip(EntryWords words, int widthTwips, QWidget* parent)
    : QWidget(parent),
      words_(std::move(words)),
      previous_(button("EntryPrevious", QStringLiteral("<"), words_.previous, this)),
      place_(new Label(this)),
      next_(button("EntryNext", QStringLiteral(">"), words_.next, this)),
      remove_(button("EntryRemove", QStringLiteral("Entfernen"), words_.remove, this))
{
    setObjectName(QStringLiteral("EntryStrip"));
    setAccessibleName(QStringLiteral("Gespeicherte Einträge"));
    setFixedHeight(px(kHeight));
    setMinimumWidth(0);

    // The buttons' rows are what the layout file gives the tests; the place fills the space between.
    const EntryStripPlaces places(widthTwips);
    for (const Control& row : places.buttons())
        findChild<QPushButton*>(QString::fromLatin1(row.name))->setGeometry(px(row.left), px(row.top), px(row.width), px(row.height));
    place_->setGeometry(px(places.placeLeft), px(places.top), px(places.nextLeft - places.gap) - px(places.placeLeft),
                        px(places.buttonHeight));

    place_->setObjectName(QStringLiteral("EntryPlace"));
    place_->setAlignment(Qt::AlignCenter);
    place_->setTextFormat(Qt::PlainText);
    place_->setFocusPolicy(Qt::NoFocus);

    // Left to right, as they stand.
    QWidget::setTabOrder(previous_, next_);
    QWidget::setTabOrder(next_, remove_);

    connect(previous_, &QPushButton::clicked, this, &EntryStrip::previousClicked);
    connect(next_, &QPushButton::clicked, this, &EntryStrip::nextClicked);
    connect(remove_, &QPushButton::clicked, this, &EntryStrip::removeClicked);
}

void EntryStrip::showPlace(std::size_t current, std::size_t count, bool fixed)
{
    QString text;
    if (current >= count)
        text = QStringLiteral("%1 (%2 vorhanden)").arg(words_.fresh).arg(count);
    else
        text = QStringLiteral("%1 %2 von %3").arg(words_.one).arg(current + 1).arg(count);
    if (fixed)
        text += QStringLiteral(", schon gespeichert");
    const bool changed = text != place_->text();
    place_->setText(text);
    place_->setAccessibleName(text);
    previous_->setEnabled(current > 0);
    next_->setEnabled(current < count);
    remove_->setEnabled(current < count && !fixed);
    if (changed && QAccessible::isActive()) {
        QAccessibleEvent event(place_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString EntryStrip::placeText() const
{
    return place_->text();
}

}  // namespace vsk::forms
