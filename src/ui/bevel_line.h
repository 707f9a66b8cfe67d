#pragma once
// A lowered rule along the top or the bottom edge of its rectangle.

#include <QWidget>

class BevelLine : public QWidget {
 public:
  enum class Edge { Top, Bottom };
  BevelLine(QWidget* parent, Edge edge);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Edge edge_;
};
