-- The first pasture grown, so that the golden machine's first pull wins the first landmark.
UPDATE etc_data_tovinka SET value = '1	4	' || char(10) || '2	-1	' || char(10) || '3	-1	' || char(10) ||
    '4	-1	' || char(10) || '5	-1	' || char(10) WHERE key = 'areaLevelData';
UPDATE etc_data_tovinka SET value = '5' WHERE key = 'goldGachaNoHitCount';
