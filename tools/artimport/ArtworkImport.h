#pragma once
// The publisher's own artwork: a folder holding any of background.jpg, buttons.png and icon.ico.
// Each file present is checked against what the window needs before anything is built, and
// then turned into the files the build embeds, in place of the generator's.

#include <cstdint>
#include <string>
#include <vector>

using TArtBytes = std::vector<std::uint8_t>;

// One file's refusal: which file, and what is wrong with it, in words a publisher can act on.
struct TArtworkProblem {
  std::string File;
  std::string What;
};

// An image as 8-bit RGBA, rows top-down.
struct TArtRgba {
  int Width = 0;
  int Height = 0;
  TArtBytes Rgba;
};

class TArtworkImport {
 public:
  static constexpr int kPictureWidth = 447;
  static constexpr int kPictureHeight = 410;
  static constexpr int kStripWidth = 60;
  static constexpr int kStripHeight = 80;
  static constexpr int kBands = 4;
  // The buttons' stored RoundWidth: the middle of a button repeats band columns
  // kRoundWidth + 1 and + 2, which the button copies without their see-through.
  static constexpr int kRoundWidth = 15;

  // Each returns the problem, or an empty What when the bytes are fit for the window.
  static std::string CheckPicture(const TArtBytes& jpeg);
  static std::string CheckStrip(const TArtBytes& png);
  static std::string CheckIcon(const TArtBytes& ico);

  // Every problem of the folder's files, in the order background.jpg, buttons.png, icon.ico.
  // A folder that is missing or cannot be listed is one problem of its own.
  static std::vector<TArtworkProblem> CheckFolder(const std::string& folder);

  // Checks `given`, then writes into `output` the generated artwork of `generated` with the
  // given files in place of their generated forms. Throws with the problems on a refusal.
  static void Import(const std::string& given, const std::string& generated,
                     const std::string& output);

  // Decoders used by the import (and by anyone checking its results).
  static TArtRgba DecodeStrip(const TArtBytes& png);
  // The icon's 32 x 32 image with the most colours, see-through pixels transparent black.
  static TArtRgba DecodeIcon32(const TArtBytes& ico);
};
