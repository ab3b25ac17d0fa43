// The text dump of the scene fixture at the maximum level, line by line.

#include "GoldenDumps.h"

namespace engine::test {

// Every byte counts here: the text starts right after the opening bracket, ends with a line break,
// and keeps tabs and trailing spaces, such as the one after the empty camera name. A chunk's
// length covers its 6-byte header, its own data and its children: M3DMAGIC is 6 + 10 + 883 + 745 +
// 40 = 1684. Names count one byte per letter plus a closing zero, though the literal holds
// Cyrillic text: the MAT_NAME of six letters is 6 + 6 + 1 = 13. PARENT_NAME shows length 0 and
// adds nothing to its NODE_HDR, because it is worked out from the parent's node ID.
const std::string_view SceneMaximumDump = R"golden(Chunk M3DMAGIC ($4D4D), Length is 1684 ($694)
	Chunk M3D_VERSION ($2), Length is 10 ($A)
		Version 3
	Chunk MDATA ($3D3D), Length is 883 ($373)
		Chunk MESH_VERSION ($3D3E), Length is 10 ($A)
			Version 3
		Chunk MASTER_SCALE ($100), Length is 10 ($A)
			Master Scale  2.50
		Chunk LO_SHADOW_BIAS ($1400), Length is 10 ($A)
			Bias of  0.25
		Chunk SHADOW_MAP_SIZE ($1420), Length is 8 ($8)
			Size of 1024
		Chunk AMBIENT_LIGHT ($2100), Length is 33 ($21)
			Chunk COLOR_24 ($11), Length is 9 ($9)
				Color R: 255,  G: 0,  B: 0
			Chunk LIN_COLOR_F ($13), Length is 18 ($12)
				Color R:  0.00,  G:  1.00,  B:  0.00
		Chunk SOLID_BGND ($1200), Length is 24 ($18)
			Chunk COLOR_F ($10), Length is 18 ($12)
				Color R:  0.10,  G:  0.20,  B:  0.30
		Chunk USE_SOLID_BGND ($1201), Length is 6 ($6)
		Chunk V_GRADIENT ($1300), Length is 46 ($2E)
			Midpoint  0.75
			Chunk COLOR_F ($10), Length is 18 ($12)
				Color R:  1.00,  G:  1.00,  B:  1.00
			Chunk COLOR_F ($10), Length is 18 ($12)
				Color R:  0.50,  G:  0.50,  B:  0.50
		Chunk FOG ($2200), Length is 40 ($28)
			Near plane at  1.00
			Near Density of  0.50
			Far plane at  200.00
			Far Density of  0.75
			Chunk COLOR_F ($10), Length is 18 ($12)
				Color R:  0.50,  G:  0.50,  B:  0.50
		Chunk LAYER_FOG ($2302), Length is 40 ($28)
			Fog Z range is  -10.00 to  50.00
			Fog Density is  0.25
			Fog type of $100002
			Chunk COLOR_F ($10), Length is 18 ($12)
				Color R:  0.25,  G:  0.50,  B:  1.00
		Chunk DISTANCE_CUE ($2300), Length is 28 ($1C)
			Near plane at  0.00
			Near Density of  0.00
			Far plane at  500.00
			Far Density of  50.00
			Chunk DCUE_BGND ($2310), Length is 6 ($6)
		Chunk USE_DISTANCE_CUE ($2301), Length is 6 ($6)
		Chunk VIEWPORT_LAYOUT ($7001), Length is 132 ($84)
			Form of 0
			Top of 1
			Ready of 1
			WState of 0
			Swap WS of 0
			Swap Port of 0
			Swap Cur of 0
			Chunk VIEWPORT_SIZE ($7020), Length is 14 ($E)
				Work Area X: 0 Y: 0 W: 640 H: 480
			Chunk VIEWPORT_DATA_3 ($7012), Length is 45 ($2D)
				Flags: $21
				Axis Lockouts of $0
				Window Position of 10, 20
				Window Size of 320, 240
				Window View of 7
				Zoom Factor of  1.50
				World Center of  1.00, 2.00, 3.00
				Horizontal Angle of  30.00
				Vertical Angle of  -15.00
				Camera Name of 
			Chunk VIEWPORT_DATA_3 ($7012), Length is 53 ($35)
				Flags: $21
				Axis Lockouts of $0
				Window Position of 10, 20
				Window Size of 320, 240
				Window View of -1
				Zoom Factor of  1.50
				World Center of  1.00, 2.00, 3.00
				Horizontal Angle of  30.00
				Vertical Angle of  -15.00
				Camera Name of Camera01
		Chunk MAT_ENTRY ($AFFF), Length is 96 ($60)
			Chunk MAT_NAME ($A000), Length is 13 ($D)
				Material Name Латунь
			Chunk MAT_DIFFUSE ($A020), Length is 15 ($F)
				Chunk COLOR_24 ($11), Length is 9 ($9)
					Color R: 200,  G: 150,  B: 50
			Chunk MAT_SHININESS ($A040), Length is 14 ($E)
				Chunk INT_PERCENTAGE ($30), Length is 8 ($8)
					Percentage of 40%
			Chunk MAT_TEXMAP ($A200), Length is 48 ($30)
				Chunk INT_PERCENTAGE ($30), Length is 8 ($8)
					Percentage of 100%
				Chunk MAT_MAPNAME ($A300), Length is 16 ($10)
					Map Name brass.bmp
				Chunk MAT_MAP_TILING ($A351), Length is 8 ($8)
					Map Flags:  TEX_DECAL,  TEX_MIRROR
				Chunk MAT_MAP_USCALE ($A354), Length is 10 ($A)
					Map U scale of  2.00
		Chunk NAMED_OBJECT ($4000), Length is 212 ($D4)
			Name: Двигатель
			Chunk N_TRI_OBJECT ($4100), Length is 196 ($C4)
				Chunk POINT_ARRAY ($4110), Length is 44 ($2C)
					3 Vertices
					Vertex 0 at  0.00,  0.00,  0.00
					Vertex 1 at  1.00,  0.00,  0.00
					Vertex 2 at  0.00,  1.00,  0.50
				Chunk POINT_FLAG_ARRAY ($4111), Length is 10 ($A)
					Flags: 1
					Flag 0 is 7
				Chunk FACE_ARRAY ($4120), Length is 43 ($2B)
					1 Faces
					Face 0 Vertices 0, 1, 2 and flag $6
					Chunk MSH_MAT_GROUP ($4130), Length is 17 ($11)
						Material Name of Латунь
						Assigned to 1 Faces
					Chunk SMOOTH_GROUP ($4150), Length is 10 ($A)
				Chunk TEX_VERTS ($4140), Length is 32 ($20)
					3 Vertices
					Vertex 0 with tex vert of  0.00,  0.00
					Vertex 1 with tex vert of  1.00,  0.00
					Vertex 2 with tex vert of  0.00,  1.00
				Chunk MESH_MATRIX ($4160), Length is 54 ($36)
					[0]  1.00 [1]  0.00 [2]  0.00
					[3]  0.00 [4]  1.00 [5]  0.00
					[6]  0.00 [7]  0.00 [8]  1.00
					[9]  10.00 [10]  20.00 [11]  30.00
				Chunk MESH_COLOR ($4165), Length is 7 ($7)
					Color index of 5
		Chunk NAMED_OBJECT ($4000), Length is 109 ($6D)
			Name: Lamp
			Chunk N_DIRECT_LIGHT ($4600), Length is 98 ($62)
				Light at  0.00,  0.00,  10.00
				Chunk COLOR_F ($10), Length is 18 ($12)
					Color R:  1.00,  G:  1.00,  B:  1.00
				Chunk DL_SPOTLIGHT ($4610), Length is 52 ($34)
					Target at  0.00, 0.00, 0.00
					Hotspot cone of  30.00,  Falloff cone of  45.00
					Chunk DL_LOCAL_SHADOW2 ($4641), Length is 16 ($10)
						Shadow bias of  1.00
						Shadow filter of  3.00
						Shadow Map Size of  512.00
					Chunk DL_SPOT_ROLL ($4656), Length is 10 ($A)
						Roll angle of  15.00
				Chunk DL_MULTIPLIER ($465B), Length is 10 ($A)
					Multiple of  1.50
		Chunk NAMED_OBJECT ($4000), Length is 67 ($43)
			Name: Camera01
			Chunk N_CAMERA ($4700), Length is 52 ($34)
				Camera at  0.00,  -100.00,  50.00
				Target at  0.00,  0.00,  0.00
				Bank angle of  0.00 and a foc of  50.00
				Chunk CAM_RANGES ($4720), Length is 14 ($E)
					Camera near range is  1.00 and far range is  1000.00
	Chunk KFDATA ($B000), Length is 745 ($2E9)
		Chunk KFHDR ($B00A), Length is 18 ($12)
			Revision level of $5
			Filename scene
			Animation length of 100
		Chunk KFSEG ($B008), Length is 14 ($E)
			Segment starts at 0 and ends at 100
		Chunk KFCURTIME ($B009), Length is 10 ($A)
			Current frame is 10
		Chunk OBJECT_NODE_TAG ($B002), Length is 238 ($EE)
			Chunk NODE_ID ($B030), Length is 8 ($8)
				Node ID: 0
			Chunk NODE_HDR ($B010), Length is 22 ($16)
				Object Name: Двигатель
				Flags 1: $4018
				NODE_OFF
				ATKEY1
				ATKEYFLAGS
				PRIMARY_NODE
				Flags 2: $3
				NODE_HAS_PATH
				NODE_AUTO_SMOOTH
				No Parent
			Chunk PIVOT ($B013), Length is 18 ($12)
				Pivot at  0.50,  0.50,  0.00
			Chunk BOUNDBOX ($B014), Length is 30 ($1E)
				Minimum at  0.00,  0.00,  0.00
				Maximum at  1.00,  1.00,  0.50
			Chunk POS_TRACK_TAG ($B020), Length is 64 ($40)
				2 Keys, Flags: $0
				Frame 0
				Object at  0.00,  0.00,  0.00
				Frame 50, Tens 0.50, Bias -0.25
				Object at  0.00,  0.00,  10.00
			Chunk ROT_TRACK_TAG ($B021), Length is 42 ($2A)
				1 Keys, Flags: $0
				Frame 0
				Rotation of  1.50
				Axis of  0.00,  0.00,  1.00
			Chunk SCL_TRACK_TAG ($B022), Length is 38 ($26)
				1 Keys, Flags: $0
				Frame 0
				Scale of  1.00,  1.00,  1.00
			Chunk MORPH_SMOOTH ($B015), Length is 10 ($A)
				Morph Smoothing Angle of  30.00
		Chunk OBJECT_NODE_TAG ($B002), Length is 124 ($7C)
			Chunk NODE_ID ($B030), Length is 8 ($8)
				Node ID: 1
			Chunk NODE_HDR ($B010), Length is 21 ($15)
				Object Name: $$$DUMMY
				Flags 1: $0
				Flags 2: $0
				Parent 0
				Chunk PARENT_NAME ($80F0), Length is 0 ($0)
					Parent Name: Двигатель
			Chunk INSTANCE_NAME ($B011), Length is 13 ($D)
				Instance Name: Группа
			Chunk HIDE_TRACK_TAG ($B029), Length is 40 ($28)
				2 Keys, Flags: $0
				Frame 10
				Frame 20, Ease to 1.00, Ease from 2.00
			Chunk MORPH_TRACK_TAG ($B026), Length is 36 ($24)
				1 Keys, Flags: $0
				Frame 0
				Morph to Двигатель
		Chunk CAMERA_NODE_TAG ($B003), Length is 133 ($85)
			Chunk NODE_ID ($B030), Length is 8 ($8)
				Node ID: 2
			Chunk NODE_HDR ($B010), Length is 21 ($15)
				Object Name: Camera01
				Flags 1: $0
				Flags 2: $0
				No Parent
			Chunk POS_TRACK_TAG ($B020), Length is 38 ($26)
				1 Keys, Flags: $0
				Frame 0
				Object at  0.00,  -100.00,  50.00
			Chunk FOV_TRACK_TAG ($B023), Length is 30 ($1E)
				1 Keys, Flags: $0
				Frame 0
				Camera FOV of  48.00
			Chunk ROLL_TRACK_TAG ($B024), Length is 30 ($1E)
				1 Keys, Flags: $0
				Frame 0
				Camera Roll of  0.00
		Chunk TARGET_NODE_TAG ($B004), Length is 73 ($49)
			Chunk NODE_ID ($B030), Length is 8 ($8)
				Node ID: 3
			Chunk NODE_HDR ($B010), Length is 21 ($15)
				Object Name: Camera01
				Flags 1: $0
				Flags 2: $0
				No Parent
			Chunk POS_TRACK_TAG ($B020), Length is 38 ($26)
				1 Keys, Flags: $0
				Frame 0
				Object at  0.00,  0.00,  0.00
		Chunk SPOTLIGHT_NODE_TAG ($B007), Length is 129 ($81)
			Chunk NODE_ID ($B030), Length is 8 ($8)
				Node ID: 4
			Chunk NODE_HDR ($B010), Length is 17 ($11)
				Object Name: Lamp
				Flags 1: $0
				Flags 2: $0
				Parent 1
				Chunk PARENT_NAME ($80F0), Length is 0 ($0)
					Parent Name: $$$DUMMY.Группа
			Chunk COL_TRACK_TAG ($B025), Length is 38 ($26)
				1 Keys, Flags: $0
				Frame 0
				Color R:  1.00,  G:  0.50,  B:  0.25
			Chunk HOT_TRACK_TAG ($B027), Length is 30 ($1E)
				1 Keys, Flags: $0
				Frame 0
				Hotspot angle of  30.00
			Chunk FALL_TRACK_TAG ($B028), Length is 30 ($1E)
				1 Keys, Flags: $0
				Frame 0
				Falloff Angle of  45.00
	Chunk XDATA_SECTION ($8000), Length is 40 ($28)
		Chunk XDATA_ENTRY ($8001), Length is 34 ($22)
			Chunk XDATA_APPNAME ($8002), Length is 13 ($D)
				Application Name Studio
			Chunk XDATA_STRING ($8003), Length is 15 ($F)
				String value of значение
)golden";

} // namespace engine::test
