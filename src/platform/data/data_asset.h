#pragma once

#include <string>

#include "platform/base/lifetime.h"

namespace meteors {

// An object made in data outside every scene (a shared variable, an event). Each one
// exists once for the whole run and starts with the values its file gives.
class DataAsset : public Tracked {
 public:
  const std::string& AssetName() const { return assetName_; }

 private:
  friend class AssetLibrary;
  std::string assetName_;
};

}  // namespace meteors
