#pragma once
// The terrain's height grid: a row-major table of cells laid over the ground (columns along x,
// rows along z), with the extents of the terrain and of the camera's travel.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "interfaces/Vector.h"
#include "platform/WinTypes.h"

#pragma pack(push, 1)
// The engine's terrain record; a new one is all zero.
struct TerrainData {
    TerrainData() { std::memset(static_cast<void*>(this), 0, sizeof(TerrainData)); }
    TerrainData(const TerrainData&) = default;
    // Copies the record as one block.
    TerrainData& operator=(const TerrainData&) = default;

    DWORD Words[16];
};
#pragma pack(pop)
static_assert(std::is_trivially_copyable_v<TerrainData>);

class CTerrainMesh {
public:
    CTerrainMesh() = default;
    CTerrainMesh(const CTerrainMesh&) = default;
    CTerrainMesh& operator=(const CTerrainMesh&) = default;
    virtual ~CTerrainMesh();

    // Cell indexes of world coordinates. A coordinate outside the grid gives the nearest cell
    // of the grid (never an index outside the table), and a grid without spacing gives 0.
    int Column(float x) const {
        if (m_ColumnSpacing <= 0)
            return 0;
        return ClampIndex((x - m_MinCoords.x + 0.5f) / static_cast<float>(m_ColumnSpacing), m_TableWidth);
    }
    int Row(float z) const {
        if (m_RowSpacing <= 0)
            return 0;
        return ClampIndex((z - m_MinCoords.z + 0.5f) / static_cast<float>(m_RowSpacing), m_NumRows);
    }
    float ColumnToWorldX(int column) const {
        return static_cast<float>(column * m_ColumnSpacing) + m_MinCoords.x - 0.5f;
    }
    float RowToWorldZ(int row) const { return static_cast<float>(row * m_RowSpacing) + m_MinCoords.z - 0.5f; }
    // The index of the cell under (x, z) in the row-major table.
    int TableValue(float x, float z) const { return Row(z) * m_TableWidth + Column(x); }

    CVector3 GetMinCoords() const { return m_MinCoords; }
    CVector3 GetMaxCoords() const { return m_MaxCoords; }
    CVector3 GetMinCameraCoords() const { return m_MinCameraCoords; }
    CVector3 GetMaxCameraCoords() const { return m_MaxCameraCoords; }
    // Stores the flag; answers its previous value.
    bool UseTHMap(bool on) {
        const bool previous = m_UseTHMap;
        m_UseTHMap = on;
        return previous;
    }
    int GetTableWidth() const { return m_TableWidth; }
    int GetNumRows() const { return m_NumRows; }

    // Engine side: lays a grid of the spacings over the extents (the camera may travel the
    // same extents); the table width and row count follow from them.
    void SetupGrid(const CVector3& minimum, const CVector3& maximum, int columnSpacing, int rowSpacing);

private:
    // Truncates toward zero and keeps the index within count cells (count 0: only below).
    static int ClampIndex(float value, int count) {
        if (!(value == value) || value < 0.0f)
            return 0;
        if (count > 0 && value >= static_cast<float>(count))
            return count - 1;
        if (value >= 2147483520.0f)
            return 2147483520;
        return static_cast<int>(value);
    }

    TerrainData m_Terrain;
    DWORD m_Words[5] = {};
    CVector3 m_MaxCoords{0.0f, 0.0f, 0.0f};
    CVector3 m_MinCoords{0.0f, 0.0f, 0.0f};
    CVector3 m_MaxCameraCoords{0.0f, 0.0f, 0.0f};
    CVector3 m_MinCameraCoords{0.0f, 0.0f, 0.0f};
    std::int32_t m_TableWidth = 0;
    DWORD m_Word2 = 0;
    std::int32_t m_RowSpacing = 0;
    std::int32_t m_ColumnSpacing = 0;
    std::int32_t m_NumRows = 0; // the first of four engine words: rows of the table
    DWORD m_Words3[3] = {};
    bool m_UseTHMap = false;
    DWORD m_Word4 = 0;
};
