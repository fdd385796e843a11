#pragma once
// The lit meshes of a frame, drawn instanced: every mesh kind (shape and
// detail) is one draw call for all its opaque instances, whatever their
// colours, nearest first so that hidden pixels are not shaded twice;
// blended ones are drawn after, back to front, and figures (painted on
// camera-facing quads) after those, back to front in one call. Needs a
// current GL context for its whole life.

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"
#include "platform/backend/Geometry.h"

namespace platform::backend {

// One drawn mesh, as the mesh shader reads it.
struct MeshInstance {
  Mat4 model{1.0f};
  Vec4 scale{1.0f, 1.0f, 1.0f, 0.0f};  // the unit mesh's stretch, and a capsule's cap offset
  Vec4 color{1.0f};
  Vec4 look{0.0f};  // emission, gloss, bevel radius, outline (1 or 0)
  Vec4 anim{0.0f};  // figure: pose state, seconds in it, phase
};

// One figure, posed and projected onto its quad's plane, as the figure
// shader reads it.
struct FigureInstance {
  Vec4 parts[5];  // start, start to end on the plane, in paint order
  Vec4 looks[5];  // 1 / the squared length, radius, skin shade; w: 1 / pixel size, then depth
  Vec4 head{0.0f};
  Vec4 color{1.0f};
  Vec4 box{0.0f};  // lowest and highest corner of the quad on its plane
};

// Poses `instance` (a figure: its placement, stature, colour and animation)
// seen through `view`, the pixel size worked out from `proj` and the
// viewport's height in pixels.
FigureInstance PoseFigure(const MeshInstance& instance, const Mat4& view, const Mat4& proj, float viewportHeight);

class MeshPass {
 public:
  MeshPass() = default;
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // Compiles the shader and builds every mesh; false with a message on `err`.
  bool Init(std::ostream& err);

  // Empties the lists for a new frame (keeping their storage).
  void Clear();
  // An opaque instance; `order` is the distance along the view of its
  // farthest point (the drawing goes nearest first).
  void Add(MeshShape shape, Detail detail, const MeshInstance& instance, float order);
  // A blended instance, or a figure; `depth` is its distance along the view.
  void AddBlended(MeshShape shape, Detail detail, const MeshInstance& instance, float depth);
  void AddFigure(const MeshInstance& instance, float depth);

  void SetView(const Mat4& view, const Mat4& projection, Vec3 eye, Vec3 lightDir, float ringPixels,
               float viewportHeight);
  void DrawOpaque();
  void DrawBlended();
  // Blended too, and writing depth, so that what is drawn after them
  // (the marks on their heads) hides behind nearer figures.
  void DrawFigures();

  int drawCalls() const { return drawCalls_; }
  int instances() const { return instances_; }
  void ResetCounts() { drawCalls_ = instances_ = 0; }

 private:
  static constexpr std::size_t kShapes = 9;
  static constexpr std::size_t kSlots = kShapes * 2;
  static std::size_t Slot(MeshShape shape, Detail detail) {
    return static_cast<std::size_t>(shape) * 2 + static_cast<std::size_t>(detail);
  }
  struct Mesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    int kind = 0;  // how the shader sizes it
  };
  struct Sorted {
    std::size_t slot;
    float key;
    MeshInstance instance;
  };
  void Use();
  void DrawRange(std::size_t slot, unsigned buffer, std::size_t first, std::size_t count);
  // Sorts `items` by key (ascending, or descending when `farFirst`) and
  // uploads their instances into `buffer`.
  void SortAndUpload(std::vector<Sorted>& items, bool farFirst, unsigned buffer, std::size_t& capacity);

  unsigned program_ = 0, figureProgram_ = 0;
  int viewProj_ = -1, eye_ = -1, light_ = -1, ring_ = -1, kind_ = -1;
  int figureProj_ = -1, figureLight_ = -1;
  std::array<Mesh, kSlots> meshes_{};
  std::vector<Sorted> opaque_, blended_, figures_;
  std::vector<MeshInstance> upload_;
  std::vector<FigureInstance> figureUpload_;
  unsigned figureVao_ = 0;
  unsigned opaqueBuffer_ = 0, blendedBuffer_ = 0, figureBuffer_ = 0;
  std::size_t opaqueCapacity_ = 0, blendedCapacity_ = 0, figureCapacity_ = 0;
  Mat4 viewValue_{1.0f}, projValue_{1.0f};
  Vec3 eyeValue_{0.0f}, lightValue_{0.0f, 1.0f, 0.0f};
  float ringValue_ = 2.5f, viewportHeight_ = 960.0f;
  int drawCalls_ = 0, instances_ = 0;
};

}  // namespace platform::backend
