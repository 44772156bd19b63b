#pragma once

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QWidget>

namespace vsk::forms {

// A label or picture swallows its clicks: only the bare panel behind it reacts.
class Label : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A check box or option button takes a click anywhere in its box, not only on the mark and caption.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A frame reports a click on its own surface, not on its controls.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

signals:
    void clicked();

protected:
    // The border runs through the middle of the caption, so a control placed just below the
    // caption's top stands inside the frame, as the layouts expect.
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Rectangle outline and line: drawn only, never in the way of the mouse.
class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Form { Rectangle, Line };
    Shape(Form form, QPoint from, QPoint to, QColor colour, int width, QWidget* parent);

    QPoint from() const { return from_; }
    QPoint to() const { return to_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Form form_;
    QPoint from_;
    QPoint to_;
    QColor colour_;
    int width_;
};

}  // namespace vsk::forms
