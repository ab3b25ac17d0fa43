#pragma once
// What a shadow or outline renderer asks of a mesh's edge connectivity: how many edges and
// faces it knows and the silhouette seen from a point.

#include "engine/core/Silhouette.h"

#include <memory>

namespace engine {

class BaseConnectivity {
public:
    explicit BaseConnectivity(bool precomputeFaceNormal) : m_precomputeFaceNormal(precomputeFaceNormal) {}
    virtual ~BaseConnectivity() = default;
    BaseConnectivity(const BaseConnectivity&) = delete;
    BaseConnectivity& operator=(const BaseConnectivity&) = delete;

    // Whether face normals are computed once when faces are added (a rigid mesh) rather than
    // at every silhouette (a mesh whose vertices move).
    bool precomputeFaceNormal() const { return m_precomputeFaceNormal; }

    virtual int edgeCount() const = 0;
    virtual int faceCount() const = 0;
    // Builds the silhouette into `silhouette`, creating one when it is null. An existing one
    // is emptied first unless `addToSilhouette`, which appends to it.
    virtual void createSilhouette(const SilhouetteParameters& parameters, std::unique_ptr<Silhouette>& silhouette,
        bool addToSilhouette)
        = 0;

protected:
    void setPrecomputeFaceNormal(bool precompute) { m_precomputeFaceNormal = precompute; }

private:
    bool m_precomputeFaceNormal { false };
};

} // namespace engine
