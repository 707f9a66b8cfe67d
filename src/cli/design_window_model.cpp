#include "design_window_model.h"

namespace flyback::cli {

void DesignWindowModel::ApplyWorkModeCaptions(WorkMode mode) {
  const auto captions = WorkModeLabelCaptions(mode);
  for (int number = 1; number <= kLabelCount; ++number) {
    if (captions[number]) labels_[number] = *captions[number];
  }
}

void DesignWindowModel::ApplyVerificationLabels(const VerificationLabels& labels) {
  labels_.at(12) = labels[0];
  labels_.at(13) = labels[1];
  labels_.at(14) = labels[2];
}

void DesignWindowModel::SetLabelCaption(int number, const std::string& caption) {
  labels_.at(number) = caption;
}

void DesignWindowModel::SetEditText(int number, const std::string& text) {
  inputs_.form4Edit.at(number) = text;
}

ReportCaptions DesignWindowModel::ReportCaptionTexts() const {
  return ReportCaptions{labels_[3], labels_[12], labels_[13], labels_[14]};
}

}  // namespace flyback::cli
