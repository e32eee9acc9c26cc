/*
 * Turns the terrain's extents and grid spacing into a table size of columns and rows.
 */
#include "interfaces/TerrainMesh.h"

#include <cmath>

CTerrainMesh::~CTerrainMesh() = default;

// A spacing of zero or less, or an extent that is negative or not finite, leaves that count at 0.
// Otherwise an extent of 100 with spacing 10 gives int(100.5 / 10) + 1 = 11 cells.
void CTerrainMesh::SetupGrid(const CVector3& minimum, const CVector3& maximum, int columnSpacing, int rowSpacing) {
    m_MinCoords = m_MinCameraCoords = minimum;
    m_MaxCoords = m_MaxCameraCoords = maximum;
    m_ColumnSpacing = columnSpacing > 0 ? columnSpacing : 0;
    m_RowSpacing = rowSpacing > 0 ? rowSpacing : 0;
    // Enough cells to cover the extents: the cell of the maximum is the last one.
    m_TableWidth = 0;
    m_NumRows = 0;
    const float width = maximum.x - minimum.x, depth = maximum.z - minimum.z;
    if (m_ColumnSpacing > 0 && std::isfinite(width) && width >= 0.0f)
        m_TableWidth = static_cast<int>((width + 0.5f) / static_cast<float>(m_ColumnSpacing)) + 1;
    if (m_RowSpacing > 0 && std::isfinite(depth) && depth >= 0.0f)
        m_NumRows = static_cast<int>((depth + 0.5f) / static_cast<float>(m_RowSpacing)) + 1;
}
