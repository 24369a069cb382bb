#pragma once
// Our own fontconfig configuration (the system's rules and font folders), asked for faces by
// family name. Nothing here changes the process-wide default configuration.

#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>
#include <vector>

struct TFontconfigMatch {
  std::string File;
  int Index = 0;
  std::vector<std::string> Families;
  bool Bold = false;
  bool Italic = false;

  // Whether the face really carries `family`, not merely stands in for it by a rule:
  // compared as fontconfig compares names, ignoring case and blanks.
  bool HasFamily(const std::string& family) const;
};

class TFontconfig {
 public:
  TFontconfig();
  ~TFontconfig();
  TFontconfig(const TFontconfig&) = delete;
  TFontconfig& operator=(const TFontconfig&) = delete;

  // Family names compare as fontconfig compares them, ignoring case and blanks.
  static bool SameFamily(const std::string& a, const std::string& b);

  // fontconfig's best face for the request after its substitution rules; empty only when
  // the system has no usable face at all.
  // A positive `pixelsPerEm` picks among the strikes of a bitmap face; outlines ignore it.
  std::optional<TFontconfigMatch> Match(const std::string& family, bool bold, bool italic,
                                        int pixelsPerEm = 0) const;

 private:
  FcConfig* config_;
};
