// Net pay per month as a bar chart under the year's table: twelve bars,
// an empty place for a month with nothing saved.
#pragma once

#include <QWidget>
#include <array>
#include <optional>

namespace lönvimra {

class Stapeldiagram : public QWidget {
 public:
  explicit Stapeldiagram(QWidget* förälder = nullptr);
  void sätt(const std::array<std::optional<double>, 12>& värden);

  QSize sizeHint() const override { return {560, 170}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::array<std::optional<double>, 12> värden_{};
};

}  // namespace lönvimra
