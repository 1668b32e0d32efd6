// One episode of a story: three or more map variants for each of levels 1 to 5 and the boss
// map of level 6. Maps are named by their template id until the map subsystem joins.
#pragma once

#include <string>
#include <vector>

#include "game/data/NonCopyable.h"

namespace game {

using MapTemplateId = std::string;

class IEpisode {
 public:
  virtual ~IEpisode() = default;
  virtual const std::vector<MapTemplateId>& level_1() const = 0;
  virtual const std::vector<MapTemplateId>& level_2() const = 0;
  virtual const std::vector<MapTemplateId>& level_3() const = 0;
  virtual const std::vector<MapTemplateId>& level_4() const = 0;
  virtual const std::vector<MapTemplateId>& level_5() const = 0;
  virtual const MapTemplateId& level_6() const = 0;
};

class AssetEpisode final : public IEpisode, private NonCopyable {
 public:
  std::string _name;
  std::vector<MapTemplateId> _level_1, _level_2, _level_3, _level_4, _level_5;
  MapTemplateId _level_6;

  const std::string& Name() const { return _name; }
  const std::vector<MapTemplateId>& level_1() const override { return _level_1; }
  const std::vector<MapTemplateId>& level_2() const override { return _level_2; }
  const std::vector<MapTemplateId>& level_3() const override { return _level_3; }
  const std::vector<MapTemplateId>& level_4() const override { return _level_4; }
  const std::vector<MapTemplateId>& level_5() const override { return _level_5; }
  const MapTemplateId& level_6() const override { return _level_6; }
};

}  // namespace game
